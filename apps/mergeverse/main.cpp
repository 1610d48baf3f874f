// mergeverse: plays the game in a window, or headless for tests and scripts.

#include <mv_build_settings.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "apps/host/game_host.h"
#include "apps/mergeverse/samples.h"
#include "engine/log.h"
#include "engine/render/render_system.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr const char* kUsage =
    "Usage: mergeverse [options]\n"
    "\n"
    "Plays Mergeverse in a window. Progress is saved in the data folder when the\n"
    "window is closed, minimised or loses focus, and restored on the next start.\n"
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
    "  --verbose         print every manager's diagnostic lines\n"
    "  --version         print the version and exit\n"
    "  --help            print this help and exit\n"
    "\n"
    "Keys: Escape quits.\n"
    "Exit status: 0 after a normal quit, 1 when the game cannot start or the screenshot\n"
    "cannot be written, 2 for bad arguments.\n";

struct Args {
    bool headless = false;
    long long frames = -1;
    platform::WindowSize size{0, 0};
    std::string screenshot;
    std::string sample;
    std::string dataDir;
    uint32_t seed = 0;
    bool verbose = false;
};

bool ParseNumber(const char* text, long long min, long long max, long long* out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, *out);
    return ec == std::errc() && ptr == end && *out >= min && *out <= max;
}

bool ParseSize(const char* text, platform::WindowSize* out) {
    std::string t = text;
    size_t x = t.find('x');
    if (x == std::string::npos) return false;
    long long w = 0;
    long long h = 0;
    if (!ParseNumber(t.substr(0, x).c_str(), 64, 8192, &w) || !ParseNumber(t.substr(x + 1).c_str(), 64, 8192, &h))
        return false;
    *out = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

int BadArgs(const std::string& message) {
    std::fprintf(stderr, "mergeverse: %s\nTry 'mergeverse --help'.\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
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
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (v == nullptr) return BadArgs("--frames needs a number of frames");
            if (!ParseNumber(v, 0, 1LL << 40, &args.frames))
                return BadArgs(std::string("--frames takes a whole number of frames, not '") + v + "'");
        } else if (a == "--size") {
            const char* v = value("--size");
            if (v == nullptr) return BadArgs("--size needs a size such as 540x960");
            if (!ParseSize(v, &args.size))
                return BadArgs(std::string("--size takes WIDTHxHEIGHT in pixels (64 to 8192 each), not '") + v + "'");
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (v == nullptr || *v == '\0') return BadArgs("--screenshot needs a file name");
            args.screenshot = v;
        } else if (a == "--sample") {
            const char* v = value("--sample");
            if (v == nullptr) return BadArgs("--sample needs a name: ui or sprites");
            args.sample = v;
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
            if (!ParseNumber(v, 1, 4294967295LL, &seed))
                return BadArgs(std::string("--seed takes a whole number from 1 to 4294967295, not '") + v + "'");
            args.seed = static_cast<uint32_t>(seed);
        } else {
            return BadArgs("unknown option '" + a + "'");
        }
    }

    if (!args.screenshot.empty() && args.frames < 0) args.frames = 60;

    std::unique_ptr<platform::Backend> backend;
    if (args.headless) {
        backend = args.size.width > 0 ? std::make_unique<platform::HeadlessBackend>(args.size)
                                      : std::make_unique<platform::HeadlessBackend>();
    } else {
        std::string error;
        platform::SdlBackendOptions window;
        if (args.size.width > 0) window.size = args.size;
        backend = platform::SdlBackend::Create(window, &error);
        if (!backend) {
            std::fprintf(stderr, "mergeverse: cannot open a window: %s\n(use --headless to run without one)\n",
                         error.c_str());
            return 1;
        }
    }

    host::GameHostOptions options;
    options.dataDir = args.dataDir;
    options.seed = args.seed;
    options.verbose = args.verbose;
    options.infoToStderr = args.verbose || !args.headless;
    options.developerBuild = mv_build::kDeveloperBuild;
    std::string error;
    auto gameHost = host::GameHost::Create(std::move(backend), options, &error);
    if (!gameHost) {
        std::fprintf(stderr, "mergeverse: %s\n", error.c_str());
        return 1;
    }
    engine::Log::Info(std::string("Mergeverse ") + mv_build::kAppVersion + " (" + gameHost->Backend().Name() +
                      ", seed " + std::to_string(gameHost->Seed()) + ", data " + gameHost->DataDir() + ")");
    if (!args.sample.empty())
        samples::BuildSample(args.sample, gameHost->Engine().scene());
    else
        gameHost->Start();
    engine::RenderSystem& renderer = gameHost->Engine().renderSystem();
    if (!args.screenshot.empty()) renderer.RequestScreenshot(args.screenshot, static_cast<int>(args.frames));
    gameHost->Engine().Run(args.frames);
    if (!args.screenshot.empty() && renderer.ScreenshotsWritten() == 0) {
        std::string why = renderer.LastScreenshotError().empty() ? "no frame was drawn" : renderer.LastScreenshotError();
        std::fprintf(stderr, "mergeverse: cannot write the screenshot %s: %s\n", args.screenshot.c_str(), why.c_str());
        return 1;
    }
    return 0;
}
