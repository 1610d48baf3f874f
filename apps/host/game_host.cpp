/*
 * Assembles the surroundings of a running game and takes them down again. Create works in stages:
 * it claims the data folder, opens the log and settings, picks the devices and services, and last
 * builds the engine from plain pointers to them. Start then hands the same services to the scene,
 * so it needs a host that Create returned. A service supplied in the options is used in place of
 * one the host would make, and stays the caller's. Teardown runs from the users to what they use,
 * because the engine and scene hold borrowed pointers.
 */
#include "apps/host/game_host.h"

#include <mv_assets.h>
#include <mv_build_settings.h>

#include <random>

#include "game/core/device_query.h"
#include "game/core/game.h"
#include "game/scene/game_scene.h"
#include "platform/data_directory.h"
#include "platform/dbus_notifier.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/headless/recording_render_device.h"
#include "platform/http_curl_client.h"
#include "platform/json_lines_file_sink.h"
#include "platform/ntp_udp_client.h"
#include "platform/reminder_scheduler.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/url_opener.h"

namespace host {

// Each early return destroys the half-built host, and its destructor takes back the log sinks
// added so far, so a refused start leaves none registered. The back-end and audio arrive by value,
// so they are gone after a refusal too and the caller must make new ones to try again.
std::unique_ptr<GameHost> GameHost::Create(std::unique_ptr<platform::Backend> backend,
                                           const GameHostOptions& options, std::string* error,
                                           std::unique_ptr<platform::AudioDevice> audio) {
    std::unique_ptr<GameHost> h(new GameHost());
    h->options_ = options;
    h->dataDir_ = platform::ResolveDataDirectory(options.dataDir);
    if (!platform::PrepareDataDirectory(h->dataDir_, error)) return nullptr;

    h->stderrSink_ = std::make_unique<engine::StderrLogSink>(options.infoToStderr);
    // Registered before the folder checks, so that warnings from the later steps already have
    // somewhere to go. The log gets a bare pointer; the host keeps the sink and must remove it
    // before it dies.
    engine::Log::AddSink(h->stderrSink_.get());

    std::string why;
    bool readOnly = false;
    // Tried before the lock, so that a read-only folder gets its own message instead of a puzzling
    // lock failure.
    if (!platform::CanWriteInFolder(h->dataDir_, &why, &readOnly)) {
        if (error)
            *error = readOnly ? "the data folder " + h->dataDir_ +
                                    " is read-only: the game could not save there"
                              : "cannot use the data folder " + why;
        return nullptr;
    }
    bool busy = false;
    // Taken before the store is opened and kept in a member for the host's whole life. The busy
    // flag separates a folder in use from a lock that fails for another reason.
    h->settingsLock_ = platform::FileLock::TryAcquire(SettingsLockPath(h->dataDir_), &why, &busy);
    if (!h->settingsLock_) {
        if (error)
            *error = busy ? "the data folder " + h->dataDir_ +
                                " is in use by another running game or the save tool (" + why + ")"
                          : "cannot lock the data folder " + h->dataDir_ + ": " + why;
        return nullptr;
    }
    // Only a start that holds the folder may turn the log over: a refused one
    // would push out the log of the game that is running, or of the last one.
    h->fileSink_ = std::make_unique<engine::FileLogSink>(h->dataDir_ + "/mergeverse.log");
    // A log file that does not open is not fatal: the game runs on with stderr alone.
    if (h->fileSink_->IsOpen()) engine::Log::AddSink(h->fileSink_.get());
    platform::MakeFilePrivate(h->dataDir_ + "/mergeverse.log");
    std::string movedTo, damage;
    h->settings_ = platform::OpenSqliteSettingsStoreRenewingDamaged(SettingsPath(h->dataDir_), &why,
                                                                    &movedTo, &damage);
    if (!h->settings_) {
        if (error) *error = "cannot open the settings store in " + h->dataDir_ + ": " + why;
        return nullptr;
    }
    // The save file still holds the game; only the settings are new.
    if (!movedTo.empty())
        engine::Log::Warning("The settings store was damaged (" + damage + "); it was kept as " +
                             movedTo + " and a new one was started.");

    h->seed_ = options.seed != 0 ? options.seed : std::random_device{}();
    h->backend_ = std::move(backend);
    // DeviceQuery is reached through static calls and gets a bare pointer, so the destructor must
    // clear it before the back-end is destroyed.
    game::DeviceQuery::SetBackend(h->backend_.get());
    if (audio) {
        std::string audioError;
        // A device that fails to open stays in the parameter and is dropped on return. Then audio_
        // stays null, and so does the engine's audio pointer.
        if (audio->Open(&audioError)) {
            h->audio_ = std::move(audio);
        } else {
            engine::Log::Warning("No sound: " + audioError);
        }
    }
    // The network flags count only when the caller gave no client. With neither, the scene gets a
    // null pointer in Start.
    if (options.ntp == nullptr && options.networkTime)
        h->ntpClient_ = std::make_unique<platform::NtpUdpClient>();
    if (options.http == nullptr && options.networkHttp)
        h->httpClient_ = std::make_unique<platform::HttpCurlClient>();
    // Fonts need no window: headless runs measure text with the same files.
    auto fonts = std::make_unique<platform::SdlFontService>();
    if (!fonts->HasFont(platform::FontStyle::Regular))
        engine::Log::Warning(
            "No DejaVu Sans font found (install fonts-dejavu-core): texts will not show");
    h->fonts_ = std::move(fonts);
    // The concrete type of the back-end decides: an SDL window is drawn to directly, and for
    // anything else the recorder stands in, asking the back-end for the size and making a software
    // renderer through the second callback.
    if (auto* sdl = dynamic_cast<platform::SdlBackend*>(h->backend_.get())) {
        if (!sdl->RendererNote().empty()) engine::Log::Info(sdl->RendererNote());
        h->renderDevice_ = platform::SdlRenderDevice::ForWindow(*sdl);
    } else {
        // The callback keeps this plain pointer, which holds because the render device is
        // destroyed before the back-end.
        platform::Backend* b = h->backend_.get();
        auto recorder = std::make_unique<platform::RecordingRenderDevice>(
            [b] { return b->GetWindowSize(); },
            [](platform::WindowSize size,
               std::string* reason) -> std::unique_ptr<platform::RenderDevice> {
                return platform::SdlRenderDevice::CreateSoftware(size, reason);
            });
        // Headless frames nobody looks at are not drawn (scripts, the
        // simulation); screenshots still are, and tests can ask for every frame.
        recorder->SetRecordEveryFrame(options.recordEveryFrame);
        h->renderDevice_ = std::move(recorder);
    }
    // Services: the analytics file, desktop notifications and links.
    auto warn = [](const std::string& line) { engine::Log::Warning(line); };
    if (options.analytics == nullptr) {
        platform::JsonLinesFileSinkOptions sinkOptions;
        sinkOptions.warn = warn;
        h->analytics_ = std::make_unique<platform::JsonLinesFileSink>(EventFilePath(h->dataDir_),
                                                                      std::move(sinkOptions));
    }
    // A headless run (tests, scripts, simulations) has no desktop to speak
    // to: it shows no notifications and opens no links unless given services.
    const bool desktop =
        options.desktopServices && dynamic_cast<platform::SdlBackend*>(h->backend_.get());
    if (desktop && options.notifier == nullptr)
        h->notifier_ = std::make_unique<platform::DbusNotifier>("Mergeverse", warn);
    // A notifier from the options brings reminders even in a headless run; the desktop test above
    // only limits the one made here.
    platform::DesktopNotifier* notifier =
        options.notifier != nullptr ? options.notifier : h->notifier_.get();
    if (notifier != nullptr)
        h->reminders_ = std::make_unique<platform::ReminderScheduler>(
            *notifier, options.deviceClock != nullptr ? *options.deviceClock : h->systemClock_);
    if (desktop && options.urlOpener == nullptr)
        h->urlOpener_ = std::make_unique<platform::XdgUrlOpener>();
    engine::EngineConfig config;
    config.backend = h->backend_.get();
    config.renderDevice = h->renderDevice_.get();
    config.fonts = h->fonts_.get();
    config.settings = h->settings_.get();
    config.deviceClock = options.deviceClock != nullptr ? options.deviceClock : &h->systemClock_;
    config.audio = h->audio_.get();
    config.dataPath = h->dataDir_;
    config.version = mv_build::kAppVersion;
    config.debugBuild = options.developerBuild;
    config.seed = h->seed_;
    // Built last, since the configuration carries bare pointers into the members filled above.
    h->engine_ = std::make_unique<engine::Engine>(config);
    return h;
}

// Also runs for a host that Create gave up on, when many members are still null. Resetting a null
// pointer does nothing, and the sinks are tested before use.
GameHost::~GameHost() {
    // The scene goes first: its components may still log or save on the way out.
    engine_.reset();
    urlOpener_.reset();
    reminders_.reset();  // before the notifier it shows through
    notifier_.reset();
    analytics_.reset();  // writes what is still queued
    game::DeviceQuery::SetBackend(nullptr);
    audio_.reset();
    renderDevice_.reset();
    fonts_.reset();
    // The store closes while settingsLock_ is still held; the lock goes only with the members,
    // after this body, so no other process can get the folder with the store still open here.
    settings_.reset();
    // The sinks leave the log last, so that lines written during the teardown above still reach
    // them.
    if (fileSink_) engine::Log::RemoveSink(fileSink_.get());
    if (stderrSink_) engine::Log::RemoveSink(stderrSink_.get());
}

// Each service is chosen here as in Create: the caller's if given, otherwise the host's own, which
// may be null.
game::Game& GameHost::Start() {
    game::GameSceneOptions scene;
    scene.verbose = options_.verbose;
    scene.tutorial = options_.tutorial;
    scene.haptics = options_.haptics;
    scene.ntp = options_.ntp != nullptr ? options_.ntp : ntpClient_.get();
    scene.http = options_.http != nullptr ? options_.http : httpClient_.get();
    scene.defaultConfigText = options_.configText.empty()
                                  ? std::string(mv_assets::DefaultConfigText())
                                  : options_.configText;
    scene.analytics = options_.analytics != nullptr ? options_.analytics : analytics_.get();
    scene.reminders = reminders_.get();
    scene.urlOpener = options_.urlOpener != nullptr ? options_.urlOpener : urlOpener_.get();
    // Only a borrowed pointer is kept; the game belongs to the scene and ends with the engine.
    game_ = &game::GameScene::Build(engine_->scene(), scene);
    return *game_;
}

}  // namespace host
