/*
 * Runs an engine without a window and lets a test look at what it drew. The constructor wires the
 * back-end, the recording device and the fonts into the engine; pointer helpers push an event and
 * run one frame, and the query methods then read the draws or pixels from the device. Each gesture
 * therefore advances the game by whole frames.
 */
#include "tests/support/render_harness.h"

#include <stdexcept>

#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "platform/sdl/sdl_render_device.h"

namespace testsupport {

const engine::Sprite& SolidSprite(const std::string& name, uint8_t r, uint8_t g, uint8_t b,
                                  int size) {
    // The colour is captured by value, so the painter holds no reference to this call's arguments.
    return engine::SpriteRegistry::Global().Register(name, size, size, [=](int w, int h) {
        engine::Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = image.At(x, y);
                p[0] = r;
                p[1] = g;
                p[2] = b;
                p[3] = 255;
            }
        return image;
    });
}

RenderHarness::RenderHarness(platform::WindowSize size)
    : backend_(size),
      device_([this] { return backend_.GetWindowSize(); },
              [](platform::WindowSize s,
                 std::string* error) -> std::unique_ptr<platform::RenderDevice> {
                  return platform::SdlRenderDevice::CreateSoftware(s, error);
              }) {
    // The sorting layers are global, so they are cleared both here and on destruction to keep one
    // test's layers out of the next.
    engine::SortingLayers::Reset();
    engine::EngineConfig config;
    config.backend = &backend_;
    config.renderDevice = &device_;
    config.fonts = &fonts_;
    engine_ = std::make_unique<engine::Engine>(config);
}

RenderHarness::~RenderHarness() {
    // The engine was given pointers to the back-end, device and fonts, so it goes first, while
    // they still exist.
    engine_.reset();
    engine::SortingLayers::Reset();
}

void RenderHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame();
}

void RenderHarness::Pointer(platform::PlatformEvent::Type type, engine::Vec2 canvas) {
    // Brings Screen up to the present window size before converting; after a resize with no frame
    // since, the point would otherwise be mapped by the old size.
    engine::Screen::Update(backend_.GetWindowSize());
    engine::Vec2 px = engine::Screen::CanvasToScreen(canvas);
    platform::PlatformEvent e;
    e.type = type;
    e.x = px.x;
    e.y = px.y;
    backend_.Push(e);
    Frames(1);
}

void RenderHarness::Down(engine::Vec2 canvas) {
    Pointer(platform::PlatformEvent::Type::PointerDown, canvas);
}
void RenderHarness::Move(engine::Vec2 canvas) {
    Pointer(platform::PlatformEvent::Type::PointerMove, canvas);
}
void RenderHarness::Up(engine::Vec2 canvas) {
    Pointer(platform::PlatformEvent::Type::PointerUp, canvas);
}

void RenderHarness::Drag(engine::Vec2 from, engine::Vec2 to, int steps, bool release) {
    Down(from);
    // With steps = 4 the moves land at 0.25, 0.5, 0.75 and 1 of the way, so the last is at `to`;
    // with the press and release that makes six frames. With steps = 0 nothing moves between press
    // and release.
    for (int i = 1; i <= steps; ++i)
        Move(engine::Vec2::LerpUnclamped(from, to, static_cast<float>(i) / steps));
    if (release) Up(to);
}

std::vector<platform::RecordedDraw> RenderHarness::QuadsNamed(const std::string& prefix) const {
    std::vector<platform::RecordedDraw> out;
    // rfind with position 0 can match only at the start, which makes it a prefix test; an empty
    // prefix takes every quad.
    for (const auto& d : device_.Draws())
        if (d.kind == platform::RecordedDraw::Kind::Quad &&
            device_.TextureName(d.texture).rfind(prefix, 0) == 0)
            out.push_back(d);
    return out;
}

std::vector<std::string> RenderHarness::DrawnTextures() const {
    std::vector<std::string> out;
    for (const auto& d : device_.Draws())
        if (d.kind != platform::RecordedDraw::Kind::Clip)
            out.push_back(device_.TextureName(d.texture));
    return out;
}

platform::Image RenderHarness::Pixels() {
    platform::Image image;
    std::string error;
    if (!device_.ReadPixels(&image, &error))
        throw std::runtime_error("cannot read the frame: " + error);
    return image;
}

}  // namespace testsupport
