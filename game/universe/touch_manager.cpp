/*
 * Turns per-frame pointer state into a tap verdict. While the pointer is held, Update records
 * where the touch began and latches whether it ever strayed; on the first frame it is no longer
 * held, Update decides hasTapped. That flag lasts until HasTapped reads it or the next Update
 * clears it.
 */
#include "game/universe/touch_manager.h"

#include "engine/input.h"

namespace game {

bool TouchManager::IsTouchDown() const {
    return engine::Input::PointerHeld();
}

bool TouchManager::IsTouchStarted() const {
    return engine::Input::PointerDown();
}

engine::Vec2 TouchManager::GetTouchPosition() const {
    return engine::Input::PointerPosition();
}

engine::Vec2 TouchManager::GetTouchDelta() const {
    return GetTouchPosition() - initialTouchPosition;
}

bool TouchManager::IsTouchMoved() const {
    if (!IsTouchDown() || !hasInitialTouchPosition) return false;
    return GetTouchDelta().SqrLength() > touchMoveThreshold * touchMoveThreshold;
}

bool TouchManager::HasTapped() {
    bool tapped = hasTapped;
    hasTapped = false;
    return tapped;
}

void TouchManager::Update() {
    hasTapped = false;
    if (!IsTouchDown()) {
        // Compared as squares to avoid a root: with the threshold at 20 the limit is 400, so a
        // release (12, 16) away is still a tap and one (15, 15) away, at 450, is not.
        const float limit = touchMoveThreshold * touchMoveThreshold;
        // Judged on the whole touch, where it was let go included.
        if (hasInitialTouchPosition)
            hasTapped = !touchMovedAway && GetTouchDelta().SqrLength() <= limit;
        // Down and up within one frame: no frame saw it held, still a tap.
        else if (IsTouchStarted())
            hasTapped = true;
        hasInitialTouchPosition = false;
        touchMovedAway = false;
        return;
    }
    if (!hasInitialTouchPosition) {
        initialTouchPosition = GetTouchPosition();
        hasInitialTouchPosition = true;
    }
    if (IsTouchMoved()) touchMovedAway = true;
}

}  // namespace game
