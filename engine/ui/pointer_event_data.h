#pragma once
// What the event system knows about the pointer (the first finger or the
// left mouse button) while it is pressed, handed to every pointer handler.

#include "engine/math.h"
#include "engine/object.h"

namespace engine::ui {

struct PointerEventData {
    /// Canvas units (origin at the centre of the canvas, y up).
    Vec2 position;
    /// Movement since the previous event, canvas units.
    Vec2 delta;
    /// Where the pointer went down, canvas units.
    Vec2 pressPosition;
    /// Output pixels of the pointer (origin top-left).
    Vec2 screenPosition;
    /// Wheel movement (y > 0 is up) for scroll events.
    Vec2 scrollDelta;
    /// The object the pointer is over, the one that took the press, the
    /// one that takes the drag. Weak: destroyed objects read as none.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    bool pressed = false;
    bool dragging = false;
    /// False once a drag was taken by someone other than the pressed object:
    /// then the release is no click.
    bool eligibleForClick = false;
    /// Handlers may clear it to keep the drag from waiting for the threshold.
    bool useDragThreshold = true;
    /// Real time of the press, seconds since start-up.
    float clickTime = 0;
};

}  // namespace engine::ui
