/*
 * Replaces the application-wide facts in one call, and also clears the frame rate choice and a
 * pending quit so neither carries over from earlier use.
 */
#include "engine/application.h"

namespace engine {

void Application::Configure(const std::string& dataPath, platform::SettingsStore* settings,
                            const platform::DeviceClock* clock, bool headless,
                            const std::string& version, bool debugBuild) {
    dataPath_ = dataPath;
    settings_ = settings;
    clock_ = clock;
    headless_ = headless;
    version_ = version;
    debugBuild_ = debugBuild;
    targetFrameRate_ = -1;
    quitRequested_ = false;
}

}  // namespace engine
