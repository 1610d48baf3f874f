#pragma once
// Everything a running game needs around the scene: the data folder, the log
// sinks, the settings store, a back-end and the engine. The game binary and
// the headless test fixture both start the game through it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/audio_device.h"
#include "platform/backend.h"
#include "platform/device_clock.h"
#include "platform/settings_store.h"

namespace platform {
class NtpClient;
class FileLock;
class NtpUdpClient;
class HttpClient;
class RenderDevice;
class FontService;
class AnalyticsSink;
class DesktopNotifier;
class Haptics;
class ReminderScheduler;
class UrlOpener;
}  // namespace platform
namespace game {
class Game;
}

namespace host {

struct GameHostOptions {
    std::string dataDir;  ///< empty: the default data folder
    uint32_t seed = 0;    ///< 0: a seed from the system
    bool verbose = false;
    /// Info lines on stderr (warnings and errors always go there).
    bool infoToStderr = true;
    bool developerBuild = false;
    /// The configuration text; empty: the one shipped in the binary.
    std::string configText;
    /// Not owned; null: the system clock.
    const platform::DeviceClock* deviceClock = nullptr;
    /// Not owned; null: see `networkTime`.
    platform::NtpClient* ntp = nullptr;
    /// Without `ntp`: ask the configured time servers over UDP (the game
    /// binary does); otherwise no time server (trusted time falls back to the
    /// device clock).
    bool networkTime = false;
    /// Not owned; null: see `networkHttp`.
    platform::HttpClient* http = nullptr;
    /// Without `http`: download over the network with libcurl (the game
    /// binary's default: the remote configuration); otherwise no downloads.
    bool networkHttp = true;
    /// Headless: draw every frame into the recorder (tests that read what was
    /// drawn), instead of only the frames a screenshot asks for.
    bool recordEveryFrame = false;
    /// Services (not owned, they outlive the host). Null haptics: no
    /// vibration. Null analytics: the event file in the data folder. Null
    /// notifier or opener: the desktop's (D-Bus notifications, xdg-open) in
    /// a window with `desktopServices`; none headless.
    platform::Haptics* haptics = nullptr;
    platform::AnalyticsSink* analytics = nullptr;
    platform::DesktopNotifier* notifier = nullptr;
    platform::UrlOpener* urlOpener = nullptr;
    bool desktopServices = true;
    /// False: a new game starts without the tutorials (scripts and tests
    /// that play their own way); an existing save is untouched.
    bool tutorial = true;
};

class GameHost {
public:
    /// Prepares the data folder, log and settings, and opens `audio` (null,
    /// or one that does not open: silent). On failure returns null with
    /// `error` set.
    static std::unique_ptr<GameHost> Create(std::unique_ptr<platform::Backend> backend,
                                            const GameHostOptions& options, std::string* error,
                                            std::unique_ptr<platform::AudioDevice> audio = nullptr);
    ~GameHost();

    /// The settings store of a data folder.
    static std::string SettingsPath(const std::string& dataDir) {
        return dataDir + "/settings.sqlite";
    }
    /// The lock a process holds while it uses that store (the game for its
    /// whole run; the save tool while it works), so that two never mix.
    static std::string SettingsLockPath(const std::string& dataDir) {
        return SettingsPath(dataDir) + ".lock";
    }
    /// The analytics events of a data folder, one JSON object a line (the
    /// one before it turned over: the same name with ".1").
    static std::string EventFilePath(const std::string& dataDir) {
        return dataDir + "/analytics-events.jsonl";
    }

    /// Builds the game scene (which runs the first resume). Call once.
    game::Game& Start();

    engine::Engine& Engine() { return *engine_; }
    platform::Backend& Backend() { return *backend_; }
    /// Draws the frames: the window's renderer, or the headless recorder
    /// (which rasterises with SDL's software renderer for screenshots).
    platform::RenderDevice& RenderDevice() { return *renderDevice_; }
    platform::FontService& Fonts() { return *fonts_; }
    platform::SettingsStore& Settings() { return *settings_; }
    const std::string& DataDir() const { return dataDir_; }
    /// The reminder scheduler (null without a notifier).
    platform::ReminderScheduler* Reminders() const { return reminders_.get(); }
    game::Game* Game() const { return game_; }
    uint32_t Seed() const { return seed_; }

private:
    GameHost() = default;

    GameHostOptions options_;
    std::string dataDir_;
    uint32_t seed_ = 0;
    std::unique_ptr<engine::StderrLogSink> stderrSink_;
    std::unique_ptr<engine::FileLogSink> fileSink_;
    std::unique_ptr<platform::FileLock> settingsLock_;
    std::unique_ptr<platform::SettingsStore> settings_;
    platform::SystemDeviceClock systemClock_;
    std::unique_ptr<platform::NtpUdpClient> ntpClient_;
    std::unique_ptr<platform::HttpClient> httpClient_;
    std::unique_ptr<platform::Backend> backend_;
    std::unique_ptr<platform::FontService> fonts_;
    std::unique_ptr<platform::RenderDevice> renderDevice_;
    // After the back-end: sound closes before the window's library shuts down.
    std::unique_ptr<platform::AudioDevice> audio_;
    // Services the scene uses: they outlive it.
    std::unique_ptr<platform::AnalyticsSink> analytics_;
    std::unique_ptr<platform::DesktopNotifier> notifier_;
    std::unique_ptr<platform::ReminderScheduler> reminders_;
    std::unique_ptr<platform::UrlOpener> urlOpener_;
    std::unique_ptr<engine::Engine> engine_;
    game::Game* game_ = nullptr;
};

}  // namespace host
