#include "game/ui/rect_transform_utils.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace game {

engine::ui::RectTransform& RectTransformUtils::TopOffset(engine::ui::RectTransform& rect, float y) {
    engine::Vec2 max = rect.offsetMax();
    rect.SetOffsetMax({max.x, -y});
    return rect;
}

float RectTransformUtils::GetTopOffset(const engine::ui::RectTransform& rect) {
    return -rect.offsetMax().y;
}

engine::ui::RectTransform& RectTransformUtils::BottomOffsetRelativeToTop(
    engine::ui::RectTransform& rect, float y) {
    // The two offsets are measured from different anchors; the parent's
    // height between them turns one into the other.
    const engine::ui::RectTransform* parent = rect.parentRect();
    const float parentHeight = parent != nullptr ? parent->rect().height : 0;
    const float anchorGap = (rect.anchorMax().y - rect.anchorMin().y) * parentHeight;
    engine::Vec2 min = rect.offsetMin();
    rect.SetOffsetMin({min.x, rect.offsetMax().y + anchorGap - y});
    return rect;
}

engine::Tween RectTransformUtils::DOTopOffset(engine::ui::RectTransform& rect, float top,
                                              float duration) {
    engine::ui::RectTransform* r = &rect;
    return engine::Tweens::To<float>(
        engine::TweenTarget(rect), [r] { return GetTopOffset(*r); },
        [r](float y) { TopOffset(*r, y); }, top, duration);
}

}  // namespace game
