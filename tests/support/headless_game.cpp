/*
 * Builds a game host from headless parts and drives it frame by frame, with a device clock that
 * moves only when the fixture advances it. Create() copies the options into the host's and hands
 * over the backend and audio device. The clock, data folder and recorders belong to the fixture,
 * so they outlast a host and carry over when Restart() replaces it.
 */
#include "tests/support/headless_game.h"

#include <cmath>
#include <stdexcept>

namespace testsupport {

HeadlessGame::HeadlessGame(HeadlessGameOptions options) : options_(std::move(options)) {
    Create();
    if (options_.start) Start();
}

// host_ is the last member declared and so the first destroyed, while the clock and recorders it
// was given pointers to still exist.
HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::Create() {
    auto backend = std::make_unique<platform::HeadlessBackend>();
    // Ownership moves to the host below; this plain pointer is good only as long as that host
    // lives. The same goes for audio_.
    backend_ = backend.get();
    host::GameHostOptions o;
    o.dataDir = dir_.Path();
    o.seed = options_.seed;
    o.verbose = options_.verbose;
    o.infoToStderr = false;
    o.developerBuild = options_.developerBuild;
    o.configText = options_.configText;
    o.deviceClock = &clock_;
    o.ntp = options_.ntp;
    o.http = options_.http;
    o.networkHttp = options_.networkHttp;
    o.recordEveryFrame = options_.recordEveryFrame;
    // Tests never show notifications or open links on the machine's desktop.
    o.desktopServices = false;
    o.tutorial = options_.tutorial;
    // A sink named in the options wins, even with eventFile set; eventFile alone passes null, and
    // otherwise the fixture records.
    o.analytics = options_.analytics != nullptr ? options_.analytics
                  : options_.eventFile          ? nullptr
                                                : &analytics_;
    o.notifier = options_.notifier;
    o.urlOpener = options_.urlOpener != nullptr ? options_.urlOpener : &urls_;
    o.haptics = &haptics_;
    auto audio = std::make_unique<platform::HeadlessAudioDevice>();
    audio_ = audio.get();
    std::string error;
    host_ = host::GameHost::Create(std::move(backend), o, &error, std::move(audio));
    if (!host_) throw std::runtime_error("cannot create the game host: " + error);
}

game::Game& HeadlessGame::Start() {
    return host_->Start();
}

platform::RecordingRenderDevice& HeadlessGame::Device() const {
    return static_cast<platform::RecordingRenderDevice&>(host_->RenderDevice());
}

void HeadlessGame::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        host_->Engine().RunFrame();
        // The clock moves after the frame, so the first frame still sees the starting time.
        clock_.Advance(platform::HeadlessBackend::kFrameSeconds);
    }
}

void HeadlessGame::Seconds(double seconds) {
    // The small subtraction absorbs rounding noise: at 1/60 s a frame, 0.5 s gives 30 frames even
    // if the division lands just above 30, while 0.51 s (30.6) gives 31.
    Frames(static_cast<int>(std::ceil(seconds / platform::HeadlessBackend::kFrameSeconds - 1e-9)));
}

void HeadlessGame::Send(platform::PlatformEvent::Type type) {
    backend_->Push({type});
    Frames(1);
}

void HeadlessGame::Quit() {
    if (!host_->Engine().HasQuit()) Send(platform::PlatformEvent::Type::Quit);
}

game::Game& HeadlessGame::Restart(double awaySeconds) {
    // The order matters: the old game handles the quit while it still exists, and its host is gone
    // before a new one opens the same folder. The time away passes in between, with no frames run.
    Quit();
    host_.reset();
    clock_.Advance(awaySeconds);
    Create();
    return Start();
}

}  // namespace testsupport
