/*
 * Sets the anchors to the safe area divided by the screen size: an area from 50 to 950 on a
 * 1000-wide screen gives 0.05 and 0.95.
 */
#include "engine/ui/safe_area.h"

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void SafeArea::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (rt == nullptr || Screen::width() <= 0 || Screen::height() <= 0) return;
    Rect area = Screen::safeArea();
    if (area == fitted_) return;
    fitted_ = area;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    rt->SetAnchors({area.xMin() / w, area.yMin() / h}, {area.xMax() / w, area.yMax() / h});
    // With zero offsets the rectangle coincides with its anchors.
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

}  // namespace engine::ui
