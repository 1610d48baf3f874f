/*
 * Reads and writes a rectangle's edges as inward distances from their anchors, so the right and
 * top edges flip the sign of the engine's offsets. Each edge setter replaces one component of an
 * offset and keeps the other, then hands back the same rectangle so that calls can be chained. The
 * animated top offset goes through the same getter and setter as a direct call, so both agree on
 * the sign.
 */
#include "game/ui/rect_transform_utils.h"

#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace game {

engine::ui::RectTransform& RectTransformUtils::LeftOffset(engine::ui::RectTransform& rect,
                                                          float x) {
    rect.SetOffsetMin({x, rect.offsetMin().y});
    return rect;
}

engine::ui::RectTransform& RectTransformUtils::RightOffset(engine::ui::RectTransform& rect,
                                                           float x) {
    rect.SetOffsetMax({-x, rect.offsetMax().y});
    return rect;
}

engine::ui::RectTransform& RectTransformUtils::BottomOffset(engine::ui::RectTransform& rect,
                                                            float y) {
    rect.SetOffsetMin({rect.offsetMin().x, y});
    return rect;
}

engine::ui::RectTransform& RectTransformUtils::SetAnchors(engine::ui::RectTransform& rect,
                                                          engine::Vec2 min, engine::Vec2 max) {
    // Measured before the anchors move, because the rectangle's size depends on them.
    const engine::Rect before = rect.rect();
    rect.SetAnchors(min, max);
    // Anchors that spread apart would stretch it; the size delta takes the
    // difference back.
    const engine::Rect after = rect.rect();
    // For example, a width of 200 that the new anchors stretch to 300 takes 100 off the size
    // delta.
    rect.SetSizeDelta(rect.sizeDelta() +
                      engine::Vec2{before.width - after.width, before.height - after.height});
    return rect;
}

engine::ui::RectTransform& RectTransformUtils::MatchScreenRect(engine::ui::RectTransform& rect,
                                                               engine::Rect screenRect) {
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // Without a usable screen size the division below has no meaning, so the anchors stay as they
    // were.
    if (w <= 0 || h <= 0) return rect;
    // On a screen 2000 high, a rectangle at y 100 with height 1800 gives vertical anchors 0.05 and
    // 0.95. The offsets are not touched, so any that are set still shift the edges.
    rect.SetAnchors({screenRect.x / w, screenRect.y / h}, {(screenRect.x + screenRect.width) / w,
                                                           (screenRect.y + screenRect.height) / h});
    return rect;
}

engine::Vec2 RectTransformUtils::GetWorldCenter(const engine::ui::RectTransform& rect) {
    engine::Vec2 corners[4];
    rect.GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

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
    // Without a parent the gap comes out as 0, as if both edges shared one anchor.
    const float parentHeight = parent != nullptr ? parent->rect().height : 0;
    const float anchorGap = (rect.anchorMax().y - rect.anchorMin().y) * parentHeight;
    engine::Vec2 min = rect.offsetMin();
    // With anchors 0 and 1 in a parent 500 high, a top offset of -20 and y 100 give -20 + 500 -
    // 100 = 380: the bottom is at 380 and the top at 480.
    rect.SetOffsetMin({min.x, rect.offsetMax().y + anchorGap - y});
    return rect;
}

engine::Tween RectTransformUtils::DOTopOffset(engine::ui::RectTransform& rect, float top,
                                              float duration) {
    // The tween's callbacks keep this pointer, so the rectangle must outlive the animation.
    engine::ui::RectTransform* r = &rect;
    return engine::Tweens::To<float>(
        engine::TweenTarget(rect), [r] { return GetTopOffset(*r); },
        [r](float y) { TopOffset(*r, y); }, top, duration);
}

}  // namespace game
