/*
 * Turns the scene tree into one drawn frame: Render fits the viewport to the output, clears it,
 * has Collect flatten the tree into items_, sorts that list and lets each renderer draw through
 * the shared context. The texture cache and the context exist only when there is a device, so
 * Render has to leave first without one. The view and alpha are set again before each renderer, so
 * that what one leaves behind does not reach the next.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

RenderSystem::RenderSystem(Scene& scene, platform::RenderDevice* device)
    : scene_(scene), device_(device) {
    if (device_ != nullptr) {
        textures_ = std::make_unique<TextureCache>(*device_, Fonts::Service());
        context_ = std::make_unique<RenderContext>(*device_, *textures_);
    }
    // The newest system becomes the current one. The destructor clears the pointer only while it
    // still names itself, so an older system going away does not unset a newer one.
    current_ = this;
}

RenderSystem::~RenderSystem() {
    if (current_ == this) current_ = nullptr;
}

void RenderSystem::Collect(GameObject& object) {
    // Leaving here skips the children too: an inactive or dying object hides its whole subtree.
    if (!object.activeSelf() || object.IsDestroying()) return;
    for (const auto& component : object.components()) {
        auto* r = dynamic_cast<Renderer*>(component.get());
        if (r == nullptr || !r->enabled() || r->IsDestroying() || !r->IsDrawnAlone()) continue;
        // The third value is the item's place in the walk, parents before children, and settles
        // ties of layer and order.
        items_.push_back(
            {r->SortingLayerValue(), r->sortingOrder, static_cast<int>(items_.size()), r});
    }
    for (Transform* child : object.transform().children()) Collect(child->gameObject());
}

void RenderSystem::Render() {
    if (device_ == nullptr) return;
    const bool screenshotDue = !screenshotPath_.empty() && Time::frameCount() >= screenshotFrame_;
    // A skipped frame leaves the screenshot request and the counters as they were.
    if (!device_->WantsEveryFrame() && !screenshotDue) return;
    Screen::Update(device_->OutputSize());
    const platform::IntRect& viewport = Screen::Viewport();

    const Camera* camera = Camera::main();
    const platform::Rgba8 background = ToRgba8(
        (camera != nullptr ? camera->backgroundColor : Camera::kDefaultBackground).WithAlpha(1));
    const platform::WindowSize output = Screen::OutputSize();
    // For example, a 1080 x 1920 canvas in a 1920 x 1080 output gets a viewport 608 pixels wide,
    // so the clear paints the bars and a quad then paints the background over the viewport.
    const bool bars = viewport.w != output.width || viewport.h != output.height;
    device_->BeginFrame(bars ? barColor : background);
    context_->ResetClip(viewport);
    if (bars) {
        platform::QuadDraw fill;
        fill.dest = {static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                     static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
        fill.color = background;
        device_->DrawQuad(fill);
    }

    items_.clear();
    for (GameObject* root : scene_.Roots()) Collect(*root);
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });

    const ViewTransform world = Camera::ViewOf(camera);
    for (const Item& item : items_) {
        context_->SetView(world);
        context_->alpha = 1;
        item.renderer->Draw(*context_);
    }
    renderersDrawn_ = static_cast<int>(items_.size());
    drawCalls_ = context_->DrawCalls();

    if (screenshotDue) {
        screenshotError_.clear();
        if (device_->SaveScreenshot(screenshotPath_, &screenshotError_)) ++screenshotsWritten_;
        // Dropped even when saving failed, so a bad path is not tried again every frame; the error
        // text remains.
        screenshotPath_.clear();
    }
    device_->EndFrame();
    textures_->EndFrame();
}

}  // namespace engine
