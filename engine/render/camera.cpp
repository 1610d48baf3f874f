/*
 * Builds the mapping from units to screen pixels, starting from the canvas view and replacing its
 * centre and scale with a camera's. Enabling and disabling cameras keeps the list whose front is
 * the main one.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/render/screen.h"

namespace engine {

ViewTransform ViewTransform::Canvas() {
    const auto& v = Screen::Viewport();
    return {{0, 0}, Screen::PixelsPerUnit(), {v.x + v.w * 0.5f, v.y + v.h * 0.5f}};
}

Camera* Camera::main() {
    return enabled_.empty() ? nullptr : enabled_.front();
}

ViewTransform Camera::ViewOf(const Camera* camera) {
    ViewTransform view = ViewTransform::Canvas();
    if (camera == nullptr) return view;
    view.center = camera->transform().position();
    // A size of zero or less keeps the canvas scale.
    if (camera->orthographicSize > 0)
        view.pixelsPerUnit = Screen::Viewport().h / (2 * camera->orthographicSize);
    return view;
}

void Camera::OnEnable() {
    enabled_.push_back(this);
}

void Camera::OnDisable() {
    enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
}

}  // namespace engine
