#pragma once
// The headless game fixture: the real scene with headless back-ends, fixed
// 1/60 s frames, seeded randomness, a settable device clock, a temporary data
// folder and a log capture. Tests step frames and read the game's state.
// Restart() ends the "process" (quit) and starts a new one on the same data.

#include <memory>
#include <string>

#include "apps/host/game_host.h"
#include "engine/log.h"
#include "game/core/game.h"
#include "platform/device_clock.h"
#include "platform/headless/headless_audio_device.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_render_device.h"
#include "tests/support/recording_services.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

struct HeadlessGameOptions {
    uint32_t seed = 12345;
    bool verbose = false;
    bool developerBuild = false;
    /// Empty: the shipped configuration text.
    std::string configText;
    /// Not owned; null: no time server.
    platform::NtpClient* ntp = nullptr;
    /// Not owned; null: see `networkHttp`.
    platform::HttpClient* http = nullptr;
    /// Without `http`: download with the game's own libcurl client (what the
    /// game binary does); otherwise no downloads.
    bool networkHttp = false;
    /// Start the game at construction.
    bool start = true;
    /// Draw every frame into the recorder (so every game test runs the
    /// drawing code and can read what was drawn); false draws only screenshots.
    bool recordEveryFrame = true;
    /// Not owned; null: the fixture's recorder (Analytics()), or the event
    /// file in the data folder with `eventFile`.
    platform::AnalyticsSink* analytics = nullptr;
    bool eventFile = false;
    /// Not owned; null: no notifications, no links opened.
    platform::DesktopNotifier* notifier = nullptr;
    platform::UrlOpener* urlOpener = nullptr;
    /// A new game runs the tutorials (false: it starts with them done, so
    /// that a test plays its own way).
    bool tutorial = false;
};

class HeadlessGame {
public:
    /// 2027-01-01 00:00 UTC, well after the oldest valid timestamp.
    static constexpr double kStartClock = 1798761600.0;

    explicit HeadlessGame(HeadlessGameOptions options = {});
    ~HeadlessGame();

    /// Starts the game (runs the first resume).
    game::Game& Start();
    /// Runs `n` frames of 1/60 s.
    void Frames(int n);
    /// Runs frames for `seconds` of real time (rounded up to whole frames).
    void Seconds(double seconds);
    /// Queues a platform event for the next frame and runs that frame.
    void Send(platform::PlatformEvent::Type type);
    /// Quits (the quit notification), keeping the data folder.
    void Quit();
    /// Quits and starts a new game on the same data folder, `awaySeconds` later.
    game::Game& Restart(double awaySeconds = 0);

    game::Game& Game() const { return *host_->Game(); }
    host::GameHost& Host() const { return *host_; }
    platform::HeadlessBackend& Backend() const { return *backend_; }
    /// What the game played (nothing is heard).
    platform::HeadlessAudioDevice& Audio() const { return *audio_; }
    /// What the last frame drew.
    platform::RecordingRenderDevice& Device() const;
    platform::ManualDeviceClock& Clock() { return clock_; }
    engine::CaptureLogSink& Log() { return log_; }
    /// The vibrations played and the links opened, over every restart.
    RecordingHaptics& Haptics() { return haptics_; }
    RecordingUrlOpener& Urls() { return urls_; }
    /// The analytics records of every run of this fixture (unless the
    /// options named a sink or the event file).
    RecordingAnalyticsSink& Analytics() { return analytics_; }
    const std::string& DataDir() const { return dir_.Path(); }

private:
    void Create();

    HeadlessGameOptions options_;
    TempDir dir_;
    platform::ManualDeviceClock clock_{kStartClock};
    engine::CaptureLogSink log_;
    RecordingHaptics haptics_;
    RecordingUrlOpener urls_;
    RecordingAnalyticsSink analytics_;
    platform::HeadlessBackend* backend_ = nullptr;
    platform::HeadlessAudioDevice* audio_ = nullptr;
    std::unique_ptr<host::GameHost> host_;
};

}  // namespace testsupport
