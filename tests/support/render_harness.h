#pragma once
// A bare engine for drawing and UI tests: headless back-end (fixed 1/60 s
// frames), the recording render device with SDL's software renderer behind
// it for pixels, and the real fonts. Pointer helpers take canvas units and
// send window pixels, as a finger on the screen would.

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/render/sprite.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_render_device.h"
#include "platform/sdl/sdl_font_service.h"

namespace testsupport {

/// A plain square sprite of one colour, registered under `name`.
const engine::Sprite& SolidSprite(const std::string& name, uint8_t r, uint8_t g, uint8_t b,
                                  int size = 64);

class RenderHarness {
public:
    explicit RenderHarness(platform::WindowSize size = {1080, 1920});
    ~RenderHarness();

    engine::Engine& Engine() { return *engine_; }
    engine::Scene& Scene() { return engine_->scene(); }
    platform::HeadlessBackend& Backend() { return backend_; }
    platform::RecordingRenderDevice& Device() { return device_; }
    const platform::RecordingRenderDevice& Device() const { return device_; }
    bool HasFonts() const { return fonts_.HasFont(platform::FontStyle::Regular); }

    /// Runs `n` frames.
    void Frames(int n = 1);
    /// One frame with a pointer event at a canvas point.
    void Down(engine::Vec2 canvas);
    void Move(engine::Vec2 canvas);
    void Up(engine::Vec2 canvas);
    /// Down at `from`, `steps` moves (one a frame) to `to`, up there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps, bool release = true);

    /// The recorded quads of the last frame whose texture name starts with `prefix`.
    std::vector<platform::RecordedDraw> QuadsNamed(const std::string& prefix) const;
    /// Texture names of the last frame's quads and triangle lists, in drawing order.
    std::vector<std::string> DrawnTextures() const;
    /// The last frame's pixels (rasterised on demand).
    platform::Image Pixels();

private:
    void Pointer(platform::PlatformEvent::Type type, engine::Vec2 canvas);

    platform::HeadlessBackend backend_;
    platform::SdlFontService fonts_;
    platform::RecordingRenderDevice device_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
