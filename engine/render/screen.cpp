/*
 * Fits the reference canvas into the output at one scale for both axes, and converts points
 * between the two. Update derives the viewport and the pixels per unit together, and the
 * conversions and safe area read them, so a change of reference or output size has to pass through
 * it.
 */
#include "engine/render/screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Screen::SetReferenceSize(Vec2 size) {
    if (size.x > 0 && size.y > 0) reference_ = size;
    Update(output_);
}

void Screen::Update(platform::WindowSize size) {
    // At least 1 x 1, which keeps the scale above zero for the division in ScreenToCanvas.
    output_ = {std::max(size.width, 1), std::max(size.height, 1)};
    const float scale = std::min(output_.width / reference_.x, output_.height / reference_.y);
    const int w = std::clamp(static_cast<int>(std::lround(reference_.x * scale)), 1, output_.width);
    const int h =
        std::clamp(static_cast<int>(std::lround(reference_.y * scale)), 1, output_.height);
    viewport_ = {(output_.width - w) / 2, (output_.height - h) / 2, w, h};
    pixelsPerUnit_ = h / reference_.y;
}

void Screen::Reset() {
    reference_ = {kDefaultReferenceWidth, kDefaultReferenceHeight};
    std::fill(std::begin(insets_), std::end(insets_), 0.0f);
    dpi_ = 160;
    Update({1080, 1920});
}

Rect Screen::safeArea() {
    const float w = static_cast<float>(viewport_.w);
    const float h = static_cast<float>(viewport_.h);
    const float left = std::clamp(insets_[0], 0.0f, w);
    const float bottom = std::clamp(insets_[1], 0.0f, h);
    // Left and bottom are cut first and the others get what remains, so the area never turns
    // negative: insets of 800 and 500 in a width of 1080 become 800 and 280.
    const float right = std::clamp(insets_[2], 0.0f, w - left);
    const float top = std::clamp(insets_[3], 0.0f, h - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
}

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    insets_[0] = std::max(left, 0.0f);
    insets_[1] = std::max(bottom, 0.0f);
    insets_[2] = std::max(right, 0.0f);
    insets_[3] = std::max(top, 0.0f);
}

Vec2 Screen::ScreenToCanvas(Vec2 p) {
    const float cx = viewport_.x + viewport_.w * 0.5f;
    const float cy = viewport_.y + viewport_.h * 0.5f;
    // The y axis flips: with the default sizes, pixel (540, 0) is canvas point (0, 960).
    return {(p.x - cx) / pixelsPerUnit_, (cy - p.y) / pixelsPerUnit_};
}

Vec2 Screen::CanvasToScreen(Vec2 c) {
    const float cx = viewport_.x + viewport_.w * 0.5f;
    const float cy = viewport_.y + viewport_.h * 0.5f;
    return {cx + c.x * pixelsPerUnit_, cy - c.y * pixelsPerUnit_};
}

}  // namespace engine
