/*
 * Runs a configuration text through a real ConfigManager on a throwaway game root and works out
 * from the state left behind whether it was adopted. The longer CheckConfigText does the work: it
 * points the process-wide log, application settings and time scale at local objects, imports the
 * text, then puts neutral values back before those locals end. Adoption shows in root.Config no
 * longer pointing at the empty configuration and in a time scale that isn't zero. Because that
 * state is shared by the process, two checks must not run at the same time.
 */
#include "apps/mergeverse-config/config_check.h"

#include <vector>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/time.h"
#include "game/config/config.h"
#include "game/config/config_manager.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "platform/device_clock.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"

namespace configcheck {
namespace {

class CallbackLogSink final : public engine::LogSink {
public:
    explicit CallbackLogSink(const std::function<void(std::string_view)>& write) : write_(write) {}
    void Write(engine::LogLevel, std::string_view line) override {
        // Calling an empty std::function throws, and callers may pass one to drop the lines.
        if (write_) write_(line);
    }

private:
    // A reference, not a copy: the caller's function has to outlive the sink, which it does
    // because the sink is a local of CheckConfigText.
    const std::function<void(std::string_view)>& write_;
};

// Two sheets, one with 59 rows and one not handled, give "2 sheets: Settings 59, Extra skipped";
// an empty list gives "0 sheets". Failure is tested first, so a sheet that failed never shows as
// skipped.
std::string SheetSummary(const std::vector<game::ConfigManager::SheetResult>& sheets) {
    std::string text = std::to_string(sheets.size()) + (sheets.size() == 1 ? " sheet" : " sheets");
    for (size_t i = 0; i < sheets.size(); ++i) {
        const auto& sheet = sheets[i];
        text += i == 0 ? ": " : ", ";
        text += sheet.Name + " ";
        if (!sheet.Succeeded)
            text += "failed";
        else if (!sheet.Handled)
            text += "skipped";
        else
            text += std::to_string(sheet.Rows);
    }
    return text;
}

}  // namespace

ConfigCheckResult CheckConfigText(std::string_view text, bool developerBuild,
                                  const std::string& appVersion,
                                  const std::function<void(std::string_view)>& logLine) {
    return CheckConfigText(text, developerBuild, appVersion, logLine, nullptr);
}

ConfigCheckResult CheckConfigText(std::string_view text, bool developerBuild,
                                  const std::string& appVersion,
                                  const std::function<void(std::string_view)>& logLine,
                                  std::unique_ptr<game::Config>* readOut) {
    CallbackLogSink sink(logLine);
    engine::Log::AddSink(&sink);
    // The manager keeps the adopted text in the settings store; a check keeps
    // it in memory and never touches a player's data.
    platform::MemorySettingsStore settings;
    platform::SystemDeviceClock clock;
    engine::Application::Configure("", &settings, &clock, true, appVersion, developerBuild);
    // Starts from a known 1, so that a zero found after the import can only have been set by it.
    engine::Time::SetTimeScale(1);

    // The parts of the game that reading a configuration touches.
    game::Game root;
    game::EventManager events;
    game::ConfigManager manager;
    game::Config empty;
    root.EventManager = &events;
    root.ConfigManager = &manager;
    // The address of empty is the marker for "nothing adopted"; the tests below compare pointers,
    // not contents.
    root.Config = &empty;
    manager.game = &root;
    manager.Verbose = true;
    manager.DefaultConfigTextAsset = std::string(text);
    manager.ImportLocalConfig();
    engine::Log::RemoveSink(&sink);
    // Has to be read before the time scale is set back to 1 below, or the sign of a text that
    // wants a newer app would be lost.
    const bool tooOld = engine::Time::timeScale() == 0;
    // The store and clock above end with this call.
    engine::Application::Configure("", nullptr, nullptr, true, appVersion, developerBuild);
    engine::Time::SetTimeScale(1);

    const auto& sheets = manager.LastReadSheets();
    // Only the last sheet's result is looked at, and the empty test keeps back() from being called
    // on an empty list.
    const bool readAll = sheets.empty() || sheets.back().Succeeded;
    // When nothing was adopted the values come from the manager's pending configuration, so the
    // version of a refused text can still be reported.
    const game::Config& read = root.Config != &empty ? *root.Config : *manager.PendingConfig();

    ConfigCheckResult result;
    result.adopted = root.Config != &empty && !tooOld;
    // A copy is needed because the manager and the root end with this call. It is made whether or
    // not the text was adopted.
    if (readOut != nullptr) *readOut = std::make_unique<game::Config>(read);
    result.version = read.ConfigVersion;
    result.sheets = SheetSummary(sheets);
    result.verdict = "adopted";
    // The first reason that applies is the one given: a sheet that did not read hides a bad
    // version, which in turn hides a too-new app requirement.
    if (!readAll) {
        result.verdict = "refused (" + sheets.back().Name + " did not read)";
    } else if (root.Config == &empty) {
        result.verdict = "refused (ConfigVersion " + std::to_string(read.ConfigVersion) +
                         " is not newer than 0)";
    } else if (tooOld) {
        result.verdict = "refused (it asks for a newer app than " + appVersion + ")";
    }
    return result;
}

}  // namespace configcheck
