#pragma once
// Edge offsets of UI rectangles in the terms the HUD's layout speaks: how far
// an edge sits in from its anchor, whatever the anchors are.

#include "engine/tween/tween.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class RectTransformUtils {
public:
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
