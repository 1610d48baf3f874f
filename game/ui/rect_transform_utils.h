#pragma once
// Edge offsets of UI rectangles in the terms the HUD's layout speaks: how far
// an edge sits in from its anchor, whatever the anchors are.

#include "engine/math.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class RectTransformUtils {
public:
    /// The left edge sits `x` right of its anchor. Returns the rectangle.
    static engine::ui::RectTransform& LeftOffset(engine::ui::RectTransform& rect, float x);
    /// The right edge sits `x` left of its anchor. Returns the rectangle.
    static engine::ui::RectTransform& RightOffset(engine::ui::RectTransform& rect, float x);
    /// The bottom edge sits `y` above its anchor. Returns the rectangle.
    static engine::ui::RectTransform& BottomOffset(engine::ui::RectTransform& rect, float y);
    /// New anchors; the rectangle keeps its width and height.
    static engine::ui::RectTransform& SetAnchors(engine::ui::RectTransform& rect, engine::Vec2 min,
                                                 engine::Vec2 max);
    /// The anchors become `screenRect` (screen pixels, origin at the lower
    /// left) as shares of the screen: the rectangle covers that part of it.
    static engine::ui::RectTransform& MatchScreenRect(engine::ui::RectTransform& rect,
                                                      engine::Rect screenRect);
    /// The middle of the rectangle in world units.
    static engine::Vec2 GetWorldCenter(const engine::ui::RectTransform& rect);
    /// The top edge sits `y` below its anchor. Returns the rectangle.
    static engine::ui::RectTransform& TopOffset(engine::ui::RectTransform& rect, float y);
    /// How far the top edge sits below its anchor.
    static float GetTopOffset(const engine::ui::RectTransform& rect);
    /// The bottom edge is placed `y` below the top edge: the rectangle gets
    /// height `y` and keeps its top. Returns the rectangle.
    static engine::ui::RectTransform& BottomOffsetRelativeToTop(engine::ui::RectTransform& rect,
                                                                float y);
    /// Animates the top offset from where it is now to `top` over `duration`
    /// seconds (real time); the animation's target is the rectangle.
    static engine::Tween DOTopOffset(engine::ui::RectTransform& rect, float top, float duration);
};

}  // namespace game
