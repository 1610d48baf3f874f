// mergeverse: plays the game in a window, or headless for tests and scripts.

#include <mv_build_settings.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "apps/host/game_host.h"
#include "apps/mergeverse/samples.h"
#include "apps/script/script.h"
#include "apps/script/script_clock.h"
#include "apps/script/script_runner.h"
#include "engine/log.h"
#include "engine/render/render_system.h"
#include "platform/data_directory.h"
#include "platform/files.h"
#include "platform/headless/headless_audio_device.h"
#include "platform/headless/headless_backend.h"
#include "platform/quit_signals.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_haptics.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_url_opener.h"

namespace {

// Written out by hand, so it has to be kept in step with the code: main fills in the 60 frames of
// a screenshot, the sample names come from samples::SampleNames, and without --size the window and
// the headless screen keep the sizes that SdlBackendOptions and HeadlessBackend start with.
constexpr const char* kUsage =
    "Usage: mergeverse [options]\n"
    "\n"
    "Plays Mergeverse in a window. Progress is saved in the data folder every 30 s\n"
    "of play, soon after a purchase, and when the window is closed or minimised or\n"
    "the game gets SIGTERM, SIGINT or SIGHUP; it is restored on the next start.\n"
    "\n"
    "Options:\n"
    "  --headless        run without a window or sound (fixed 1/60 s frames)\n"
    "  --frames N        run N frames, then quit as if the window were closed\n"
    "  --size WxH        the window's size in pixels, or the headless screen's\n"
    "                    (default: 540x960 in a window, 1080x1920 headless)\n"
    "  --screenshot FILE write the last frame drawn to FILE as a PNG and quit\n"
    "                    (after the frames of --frames, 60 if it is not given)\n"
    "  --sample NAME     show a sample scene instead of the game: 'ui' (objects,\n"
    "                    trails, effects and a HUD) or 'sprites' (every sprite)\n"
    "  --data-dir DIR    keep the save, settings and log in DIR\n"
    "                    (default: $XDG_DATA_HOME/mergeverse or ~/.local/share/mergeverse)\n"
    "  --seed N          seed the game's randomness (a positive whole number)\n"
    "  --script FILE     play the commands of FILE, then quit (docs/scripting.md);\n"
    "                    exit status 1 when a command or an expect fails\n"
    "  --no-tutorial     start a new game without the tutorials\n"
    "  --verbose         print every manager's diagnostic lines\n"
    "  --version         print the version and exit\n"
    "  --help            print this help and exit\n"
    "\n"
    "Keys and mouse:\n"
    "  click, drag       tap and drag, as a finger would\n"
    "  mouse wheel       scroll the store list under the pointer\n"
    "  1 to 5            the tabs along the bottom, left to right (again: put away)\n"
    "  Escape            close the dialog on top; over the plain game, ask to quit\n"
    "                    (a quit saves first)\n"
    "  Tab, Shift+Tab    move the focus to the next (previous) button of the dialog\n"
    "                    on top, or of the HUD and tabs\n"
    "  Enter, Space      press the focused button\n"
    "  arrow keys        scroll the list of the focus, or the one on screen\n"
    "  F11, Alt+Enter    fill the screen, or go back to a window\n"
    "A connected game controller rumbles where a phone would vibrate.\n"
    "\n"
    "Exit status: 0 after a normal quit, 1 when the game cannot start or the screenshot\n"
    "cannot be written, 2 for bad arguments.\n";

// The parsed command line. A default also stands for an option that was not given: frames below 0,
// a size of width 0, an empty string, seed 0. The parser refuses those values, so a given option
// cannot be mistaken for a missing one.
struct Args {
    bool headless = false;
    long long frames = -1;
    platform::WindowSize size{0, 0};
    std::string screenshot;
    std::string sample;
    std::string dataDir;
    uint32_t seed = 0;
    bool verbose = false;
    bool noTutorial = false;
    std::string scriptFile;
};

// Reads the whole of `text` as a decimal number from `min` to `max`, both included. from_chars
// skips no spaces and takes no plus sign, and comparing ptr with end refuses trailing characters,
// so "60" passes while "60x", " 60" and "" fail. `*out` is written before the range is checked: a
// number out of range is left there with false returned, so callers must go by the result.
bool ParseNumber(const char* text, long long min, long long max, long long* out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, *out);
    return ec == std::errc() && ptr == end && *out >= min && *out <= max;
}

// Splits at the first lower-case x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2"
// for the height and fails. `*out` is written once both sides have passed, so a bad size leaves it
// as it was.
bool ParseSize(const char* text, platform::WindowSize* out) {
    std::string t = text;
    size_t x = t.find('x');
    if (x == std::string::npos) return false;
    long long w = 0;
    long long h = 0;
    if (!ParseNumber(t.substr(0, x).c_str(), 64, 8192, &w) ||
        !ParseNumber(t.substr(x + 1).c_str(), 64, 8192, &h))
        return false;
    *out = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

// A start that fails says why on stderr and, for a window start, in a box too.
int CannotStart(bool window, const std::string& message) {
    std::fprintf(stderr, "mergeverse: %s\n", message.c_str());
    if (window)
        platform::ShowErrorMessageBox("Mergeverse", "Mergeverse cannot start:\n\n" + message);
    return 1;
}

// Also used for a script that cannot be read or parsed. Its status 2, against the 1 of
// CannotStart, lets a caller tell a wrong command line from a failed start.
int BadArgs(const std::string& message) {
    std::fprintf(stderr, "mergeverse: %s\nTry 'mergeverse --help'.\n", message.c_str());
    return 2;
}

}  // namespace

// Options are read left to right, then checked against each other, and the script is parsed,
// before a window opens; a wrong command line therefore ends without one. Then come the backend
// and audio device, the clocks of a scripted run, and the game host that ties them together. Last,
// either the script or the engine's loop runs.
int main(int argc, char** argv) {
    Args args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Returns the argument after the option and moves `i` on, so the loop does not take the
        // value for an option; null when the option comes last. With "--seed 7" at i = 1 it
        // returns "7", leaves i at 2, and the loop goes on at 3. A second call in the same branch
        // would swallow another argument.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        // Ends the program at once, as --version does: options before it have been checked, those
        // after it are not looked at.
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("mergeverse %s\n", mv_build::kAppVersion);
            return 0;
        } else if (a == "--headless") {
            args.headless = true;
        } else if (a == "--verbose") {
            args.verbose = true;
        } else if (a == "--no-tutorial") {
            args.noTutorial = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            // Must come before ParseNumber, which calls strlen on the text.
            if (v == nullptr) return BadArgs("--frames needs a number of frames");
            if (!ParseNumber(v, 0, 1LL << 40, &args.frames))
                return BadArgs(std::string("--frames takes a whole number of frames, not '") + v +
                               "'");
        } else if (a == "--size") {
            const char* v = value("--size");
            if (v == nullptr) return BadArgs("--size needs a size such as 540x960");
            if (!ParseSize(v, &args.size))
                return BadArgs(
                    std::string("--size takes WIDTHxHEIGHT in pixels (64 to 8192 each), not '") +
                    v + "'");
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            // An empty name is refused because Args uses the empty string for an option that was
            // not given.
            if (v == nullptr || *v == '\0') return BadArgs("--screenshot needs a file name");
            args.screenshot = v;
        } else if (a == "--sample") {
            const char* v = value("--sample");
            if (v == nullptr) return BadArgs("--sample needs a name: ui or sprites");
            args.sample = v;
            // Checked here, so main need not look at BuildSample's result later. The names in the
            // message are typed out: a new sample changes this text, kUsage, SampleNames and
            // BuildSample.
            const auto& names = samples::SampleNames();
            if (std::find(names.begin(), names.end(), args.sample) == names.end())
                return BadArgs("unknown sample '" + args.sample + "' (there are: ui, sprites)");
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (v == nullptr || *v == '\0') return BadArgs("--data-dir needs a folder");
            args.dataDir = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            long long seed = 0;
            if (v == nullptr) return BadArgs("--seed needs a number");
            // The upper limit is the largest uint32_t, so the cast below loses nothing.
            if (!ParseNumber(v, 1, 4294967295LL, &seed))
                return BadArgs(
                    std::string("--seed takes a whole number from 1 to 4294967295, not '") + v +
                    "'");
            args.seed = static_cast<uint32_t>(seed);
        } else if (a == "--script") {
            const char* v = value("--script");
            if (v == nullptr || *v == '\0') return BadArgs("--script needs a file");
            args.scriptFile = v;
        } else {
            return BadArgs("unknown option '" + a + "'");
        }
    }

    // Stays empty without --script; from here on it also tells a scripted run from a plain one.
    std::optional<script::Script> script;
    if (!args.scriptFile.empty()) {
        auto text = platform::ReadFile(args.scriptFile);
        if (!text) return BadArgs("cannot read the script " + args.scriptFile);
        std::string why;
        script = script::Parse(*text, &why);
        if (!script) return BadArgs(args.scriptFile + ": " + why);
        // `frames` still holds what the command line gave here; the default of a screenshot run is
        // filled in further down.
        if (args.frames >= 0) return BadArgs("--frames and --script do not go together");
    }
    if (!args.screenshot.empty()) {
        if (script)
            return BadArgs(
                "--screenshot and --script do not go together (a script has its own screenshot "
                "command)");
        if (args.frames < 0) args.frames = 60;
    }
    if (!args.sample.empty() && script) return BadArgs("--sample and --script do not go together");

    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<platform::AudioDevice> audio;
    // The desktop's vibration (a controller's rumble) and links; a headless
    // run has neither. Both outlive the game host.
    std::unique_ptr<platform::Haptics> haptics;
    std::unique_ptr<platform::UrlOpener> urls;
    if (args.headless) {
        backend = args.size.width > 0 ? std::make_unique<platform::HeadlessBackend>(args.size)
                                      : std::make_unique<platform::HeadlessBackend>();
        audio = std::make_unique<platform::HeadlessAudioDevice>();
    } else {
        audio = std::make_unique<platform::SdlAudioDevice>();
        std::string error;
        platform::SdlBackendOptions window;
        // Without --size the options keep their own default size.
        if (args.size.width > 0) window.size = args.size;
        backend = platform::SdlBackend::Create(window, &error);
        if (!backend)
            return CannotStart(
                true, "cannot open a window: " + error + "\n(use --headless to run without one)");
        haptics = std::make_unique<platform::SdlControllerHaptics>();
        urls = std::make_unique<platform::SdlUrlOpener>();
    }

    // Scripted runs keep their own clock and, unless told otherwise, their own
    // time server, so that a seed repeats a run.
    std::unique_ptr<script::ScriptClock> scriptClock;
    std::unique_ptr<script::FakeTimeServer> fakeTime;
    if (script) {
        // The folder is made here, ahead of GameHost::Create, because the script clock is given it
        // first.
        std::string folder = platform::ResolveDataDirectory(args.dataDir);
        std::string why;
        if (!platform::MakeDirectories(folder, &why)) return CannotStart(!args.headless, why);
        // Has to happen before the backend is moved into the host, since `backend` is null after
        // that.
        scriptClock = std::make_unique<script::ScriptClock>(*backend, folder);
        // Applied before the host exists, so the game starts with the clock already moved.
        scriptClock->Advance(script->clockAtStart);
        if (!script->realNetworkTime)
            fakeTime = std::make_unique<script::FakeTimeServer>(*scriptClock);
    }

    host::GameHostOptions options;
    options.dataDir = args.dataDir;
    options.seed = args.seed;
    options.verbose = args.verbose;
    options.tutorial = !args.noTutorial;
    // A window run reports on stderr; a headless one does so with --verbose.
    options.infoToStderr = args.verbose || !args.headless;
    options.developerBuild = mv_build::kDeveloperBuild;
    options.networkTime = true;
    // This and the next three are plain pointers to objects main keeps; they are declared before
    // the host and so destroyed after it. Without a script the clock and the time server are null,
    // and a script that asks for real network time gets the clock but a null server.
    options.deviceClock = scriptClock.get();
    options.ntp = fakeTime.get();
    options.haptics = haptics.get();
    options.urlOpener = urls.get();
    std::string error;
    // Takes over the backend and the audio device, so from here on the backend is reached through
    // gameHost.
    auto gameHost = host::GameHost::Create(std::move(backend), options, &error, std::move(audio));
    if (!gameHost) return CannotStart(!args.headless, error);
    // From here on (the first resume included) a termination signal quits
    // through the game, which saves. Before, there is nothing to save, and a
    // failed start must stay easy to end.
    platform::InstallQuitSignalHandlers();
    engine::Log::Info(std::string("Mergeverse ") + mv_build::kAppVersion + " (" +
                      gameHost->Backend().Name() + ", seed " + std::to_string(gameHost->Seed()) +
                      ", data " + gameHost->DataDir() + ")");
    // A sample fills the scene in place of Start, so the game itself is not started.
    if (!args.sample.empty())
        samples::BuildSample(args.sample, gameHost->Engine().scene());
    else
        gameHost->Start();
    // The runner's result becomes the exit status. What follows does not concern scripts, as
    // --frames and --screenshot were refused together with one.
    if (script) return script::ScriptRunner(*gameHost, *scriptClock).Run(*script);
    engine::RenderSystem& renderer = gameHost->Engine().renderSystem();
    // Asked for ahead of Run, which does not return until the run is over.
    if (!args.screenshot.empty())
        renderer.RequestScreenshot(args.screenshot, static_cast<int>(args.frames));
    gameHost->Engine().Run(args.frames);
    // Judged by the number of screenshots written, so a run that ended too early counts as a
    // failure even when no error text was recorded.
    if (!args.screenshot.empty() && renderer.ScreenshotsWritten() == 0) {
        std::string why = renderer.LastScreenshotError().empty() ? "no frame was drawn"
                                                                 : renderer.LastScreenshotError();
        std::fprintf(stderr, "mergeverse: cannot write the screenshot %s: %s\n",
                     args.screenshot.c_str(), why.c_str());
        return 1;
    }
    return 0;
}
