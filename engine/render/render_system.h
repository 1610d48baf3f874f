#pragma once
// The render system: an engine module that draws the scene at the end of
// every frame. It letterboxes the canvas into the output, fills it with the
// camera's background, then draws every active renderer (sprites, trails,
// lines, particles, UI canvases) back to front by sorting layer, order and
// scene order. Headless it draws into the recording device, which makes no
// pixels unless a screenshot is asked for, and draws nothing at all on a
// device that wants only the frames a screenshot asks for.

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/render_context.h"
#include "engine/render/texture_cache.h"
#include "platform/render_device.h"

namespace engine {

class Scene;
class Renderer;
class GameObject;

class RenderSystem final : public EngineModule {
public:
    /// `device` may be null (nothing is drawn). Neither is owned.
    RenderSystem(Scene& scene, platform::RenderDevice* device);
    ~RenderSystem() override;

    /// The render system of the running engine, or null.
    static RenderSystem* Current() { return current_; }

    void Render() override;

    /// Writes a frame to `path` as a PNG (before it is presented): the first
    /// one drawn whose frame count (Time::frameCount) is at least `frame`.
    void RequestScreenshot(std::string path, int frame = 0) {
        screenshotPath_ = std::move(path);
        screenshotFrame_ = frame;
    }
    bool HasPendingScreenshot() const { return !screenshotPath_.empty(); }
    /// Empty after a successful screenshot; the reason otherwise.
    const std::string& LastScreenshotError() const { return screenshotError_; }
    int ScreenshotsWritten() const { return screenshotsWritten_; }

    platform::RenderDevice* Device() const { return device_; }
    /// Renderers drawn and device calls made in the last frame.
    int RenderersDrawn() const { return renderersDrawn_; }
    int DrawCalls() const { return drawCalls_; }
    /// Colour of the bars beside a letterboxed canvas.
    platform::Rgba8 barColor{0, 0, 0, 255};

private:
    void Collect(GameObject& object);

    struct Item {
        int layer;
        int order;
        int sequence;
        Renderer* renderer;
    };

    Scene& scene_;
    platform::RenderDevice* device_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<RenderContext> context_;
    std::vector<Item> items_;
    std::string screenshotPath_;
    int screenshotFrame_ = 0;
    std::string screenshotError_;
    int screenshotsWritten_ = 0;
    int renderersDrawn_ = 0;
    int drawCalls_ = 0;
    static inline RenderSystem* current_ = nullptr;
};

}  // namespace engine
