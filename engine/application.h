#pragma once
// Facts about the running application and its services, as the game sees
// them: data folder, settings store, device clock, build kind, frame rate.
// The engine fills them in when it is created.

#include <string>

namespace platform {
class SettingsStore;
class DeviceClock;
}  // namespace platform

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

class Application {
public:
    /// The private persistent data folder (no trailing slash).
    static const std::string& persistentDataPath() { return dataPath_; }
    /// The key-value settings store.
    static platform::SettingsStore& Settings() { return *settings_; }
    static bool HasSettings() { return settings_ != nullptr; }
    /// The device's (untrusted) UTC clock.
    static const platform::DeviceClock& DeviceClock() { return *clock_; }
    /// A development build: developer tools and the developer configuration.
    static bool isDebugBuild() { return debugBuild_; }
    /// There is no editor on the desktop: always false.
    static bool isEditor() { return false; }
    static bool isHeadless() { return headless_; }
    /// The app version, for example "1.0".
    static const std::string& version() { return version_; }
    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// Asks the app to close; the quit notification follows at the end of the frame.
    static void Quit() { quitRequested_ = true; }
    static bool isQuitRequested() { return quitRequested_; }

    // Set by the engine (and by test fixtures).
    static void SetDebugBuild(bool value) { debugBuild_ = value; }
    static void Configure(const std::string& dataPath, platform::SettingsStore* settings,
                          const platform::DeviceClock* clock, bool headless,
                          const std::string& version, bool debugBuild);
    static void ClearQuitRequest() { quitRequested_ = false; }

private:
    static inline std::string dataPath_;
    static inline platform::SettingsStore* settings_ = nullptr;
    static inline const platform::DeviceClock* clock_ = nullptr;
    static inline bool debugBuild_ = false;
    static inline bool headless_ = true;
    static inline std::string version_ = "1.0";
    static inline int targetFrameRate_ = -1;
    static inline bool quitRequested_ = false;
};

}  // namespace engine
