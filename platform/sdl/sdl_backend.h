#pragma once
// The SDL2 window: portrait, resizable. Minimising or hiding it arrives as
// pause, showing it again as unpause (focus alone changes nothing, see
// platform/window_visibility.h); closing the window arrives as quit.

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/window_visibility.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

struct SdlBackendOptions {
    std::string title = "Mergeverse";
    WindowSize size = {540, 960};
    bool vsync = true;
};

class SdlBackend final : public Backend {
public:
    /// Opens the window. On failure returns nullptr and fills `error`.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, std::string* error);
    ~SdlBackend() override;

    const char* Name() const override { return "sdl"; }
    bool IsHeadless() const override { return false; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    double RealTimeSeconds() override;
    void EndFrame(double targetFrameSeconds) override;
    WindowSize GetWindowSize() const override;
    void RequestQuit() override;

    /// F11 and Alt+Enter: the window fills its display, borderless, or goes
    /// back to the size and place it had.
    void ToggleFillScreen();
    bool IsFillingScreen() const { return filling_; }
    /// The size of the display the window is on, in screen coordinates.
    WindowSize DisplaySize() const;

    /// The render device shows its frames itself (SdlRenderDevice, OpenGL
    /// on the processor): EndFrame only keeps the pace.
    void SetFramesShownByDevice(bool shown) { framesShownByDevice_ = shown; }
    /// Whether the window's pixels may have been lost since the last call
    /// (shown, restored, exposed or resized): a device that shows only what
    /// changed then shows the whole frame.
    bool TakeRedrawAll() {
        const bool all = redrawAll_;
        redrawAll_ = false;
        return all;
    }

    /// What the window chose to show frames with, when it is not what SDL
    /// picked (for the log); empty otherwise.
    const std::string& RendererNote() const { return rendererNote_; }

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

private:
    SdlBackend() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    unsigned long long startCounter_ = 0;
    unsigned long long frequency_ = 1;
    double lastFrameEnd_ = 0;
    std::string rendererNote_;
    bool framesShownByDevice_ = false;
    bool redrawAll_ = false;
    /// Window coordinates (what SDL reports) to drawable pixels (what we draw in).
    void ToPixels(float* x, float* y) const;

    WindowVisibility visibility_;
    bool filling_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;  // the window's place before it filled the screen
    bool pointerDown_ = false;
    long long finger_ = -1;  // the finger that is the pointer, or -1
};

}  // namespace platform
