#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

#include "platform/quit_signals.h"
#include "platform/sdl/sdl_render_device.h"

namespace platform {
namespace {

// Mesa's software OpenGL (llvmpipe, what SDL's default renderer runs on
// without a GPU) starts a drawing thread for every processor of the machine,
// not of the ones this process may run on: on 2 of 15 cores its 15 threads
// take turns and the frame rate falls by a third. Unless the user chose, it
// gets as many threads as we have processors, at most four (more do not
// speed up a frame of ours and each keeps buffers of its own).
void FitSoftwareGlThreads() {
#if defined(__linux__)
    if (std::getenv("LP_NUM_THREADS") != nullptr) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    const int threads = std::clamp(CPU_COUNT(&set), 1, 4);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
#endif
}

Key MapKey(SDL_Keycode code) {
    if (code >= 32 && code < 127)
        return static_cast<Key>(code >= 'A' && code <= 'Z' ? code + 32 : code);
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        default:
            if (code >= SDLK_F1 && code <= SDLK_F10)
                return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
            return Key::Unknown;
    }
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options,
                                               std::string* error) {
    // Termination signals are ours (platform/quit_signals): SDL's own handlers
    // know only two of them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // With the software renderer SDL would otherwise show the window's
    // pixels through an OpenGL texture: on a machine without a GPU that
    // starts Mesa's software rasteriser and its threads for one blit a frame
    // (tens of MiB and a few milliseconds at 1080 x 1920). The window's own
    // surface is a plain shared-memory image. The variable of the same name
    // still overrides this.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    FitSoftwareGlThreads();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (error) *error = std::string("SDL_Init failed: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->window_ = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.width,
        options.size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (backend->window_ == nullptr) {
        if (error) *error = std::string("SDL_CreateWindow failed: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(backend->window_, 180, 320);
    // SDL's renderers draw without a depth or stencil test; an OpenGL
    // window without those buffers saves their memory (8 MB at 1080 x 1920
    // on Mesa's software rasteriser, where it also keeps its simpler paths).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, flags);
    if (backend->renderer_ == nullptr)
        backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (backend->renderer_ == nullptr) {
        if (error) *error = std::string("SDL_CreateRenderer failed: ") + SDL_GetError();
        return nullptr;
    }
    // Without a GPU, SDL's default renderer is OpenGL on Mesa's processor
    // rasteriser. Our frames are then drawn on the processor anyway, and
    // OpenGL only shows them: as a texture that Mesa's threads shade again,
    // in 40 MiB more than the window's own surface needs at 1080 x 1920
    // (docs/performance.md). The surface shows the same pixels. A renderer
    // chosen by name (SDL_RENDER_DRIVER=opengl) is kept.
    if (const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER); named == nullptr || *named == 0) {
        const std::string rasteriser = SdlRenderDevice::OpenGlOnProcessor(backend->renderer_);
        if (!rasteriser.empty()) {
            SDL_DestroyRenderer(backend->renderer_);
            backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
            if (backend->renderer_ == nullptr) {
                if (error) *error = std::string("SDL_CreateRenderer failed: ") + SDL_GetError();
                return nullptr;
            }
            backend->rendererNote_ = "OpenGL runs on the processor here (" + rasteriser +
                                     "): frames are shown through the window's own surface "
                                     "(SDL_RENDER_DRIVER=opengl keeps OpenGL)";
        }
    }
    SDL_SetRenderDrawBlendMode(backend->renderer_, SDL_BLENDMODE_BLEND);
    backend->frequency_ = SDL_GetPerformanceFrequency();
    backend->startCounter_ = SDL_GetPerformanceCounter();
    return backend;
}

SdlBackend::~SdlBackend() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

double SdlBackend::RealTimeSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(frequency_);
}

void SdlBackend::PollEvents(std::vector<PlatformEvent>& out) {
    if (TakeQuitSignal()) out.push_back({PlatformEvent::Type::Quit});
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        PlatformEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.type = PlatformEvent::Type::Quit;
                out.push_back(ev);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                visibility_.Apply(WindowVisibility::Change::Background);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                visibility_.Apply(WindowVisibility::Change::Foreground);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    redrawAll_ = true;
                // Focus changes are left out on purpose: a window beside
                // another one keeps playing (platform/window_visibility.h).
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        visibility_.Apply(WindowVisibility::Change::Minimised);
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                        visibility_.Apply(WindowVisibility::Change::Hidden);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        visibility_.Apply(WindowVisibility::Change::Restored);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        visibility_.Apply(WindowVisibility::Change::Shown);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        ev.type = PlatformEvent::Type::Resized;
                        out.push_back(ev);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat != 0) break;
                // F11 or Alt+Enter: the window fills the screen, or goes back.
                if (e.type == SDL_KEYDOWN &&
                    (e.key.keysym.sym == SDLK_F11 ||
                     (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))) {
                    ToggleFillScreen();
                    // Alt+Enter is the window's: it must not also press the focused button.
                    if (e.key.keysym.sym == SDLK_RETURN) break;
                }
                ev.type = e.type == SDL_KEYDOWN ? PlatformEvent::Type::KeyDown
                                                : PlatformEvent::Type::KeyUp;
                ev.key = MapKey(e.key.keysym.sym);
                out.push_back(ev);
                break;
            case SDL_TEXTINPUT:
                ev.type = PlatformEvent::Type::TextInput;
                ev.text = e.text.text;
                out.push_back(ev);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events below; their synthetic mouse copies are dropped.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID)
                    break;
                pointerDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                ev.type = pointerDown_ ? PlatformEvent::Type::PointerDown
                                       : PlatformEvent::Type::PointerUp;
                ev.x = static_cast<float>(e.button.x);
                ev.y = static_cast<float>(e.button.y);
                ToPixels(&ev.x, &ev.y);
                out.push_back(ev);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                ev.type = PlatformEvent::Type::PointerMove;
                ev.x = static_cast<float>(e.motion.x);
                ev.y = static_cast<float>(e.motion.y);
                ToPixels(&ev.x, &ev.y);
                out.push_back(ev);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the pointer until it lifts; others are ignored.
                const auto id = static_cast<long long>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN && finger_ < 0 && !pointerDown_) finger_ = id;
                if (id != finger_) break;
                ev.type = e.type == SDL_FINGERDOWN ? PlatformEvent::Type::PointerDown
                          : e.type == SDL_FINGERUP ? PlatformEvent::Type::PointerUp
                                                   : PlatformEvent::Type::PointerMove;
                WindowSize size = GetWindowSize();
                ev.x = e.tfinger.x * static_cast<float>(size.width);
                ev.y = e.tfinger.y * static_cast<float>(size.height);
                if (e.type == SDL_FINGERUP) finger_ = -1;
                out.push_back(ev);
                break;
            }
            case SDL_MOUSEWHEEL:
                ev.type = PlatformEvent::Type::Wheel;
                ev.x = static_cast<float>(e.wheel.x);
                ev.y = static_cast<float>(e.wheel.y);
                out.push_back(ev);
                break;
            default:
                break;
        }
    }
    if (auto type = visibility_.TakeChange()) out.push_back({*type});
}

void SdlBackend::ToggleFillScreen() {
    // The window fills its display by itself, borderless, rather than through
    // the window manager's fullscreen: without a window manager that request
    // is never carried out, while SDL takes it as done and reports the
    // display's size for a window that kept its own, so the game drew a
    // screen's worth into the small window and could not come back from it.
    if (!filling_) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        filling_ = true;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
        filling_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

WindowSize SdlBackend::DisplaySize() const {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds);
    return {bounds.w, bounds.h};
}

void SdlBackend::EndFrame(double targetFrameSeconds) {
    if (!framesShownByDevice_) SDL_RenderPresent(renderer_);
    if (targetFrameSeconds > 0) {
        double wait = lastFrameEnd_ + targetFrameSeconds - RealTimeSeconds();
        if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(std::min(wait, 0.25) * 1000.0));
    }
    lastFrameEnd_ = RealTimeSeconds();
}

void SdlBackend::ToPixels(float* x, float* y) const {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    WindowSize pixels = GetWindowSize();
    if (ww > 0 && wh > 0) {
        *x *= static_cast<float>(pixels.width) / static_cast<float>(ww);
        *y *= static_cast<float>(pixels.height) / static_cast<float>(wh);
    }
}

WindowSize SdlBackend::GetWindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void SdlBackend::RequestQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace platform
