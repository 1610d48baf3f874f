#pragma once
// The first finger (or the left mouse button): whether it is down, where it
// is in screen pixels, and whether the touch that just ended was a tap.
//
// A tap is a touch that ended without ever having moved farther than
// touchMoveThreshold from where it went down. A drag or a throw is not a
// tap, so a narrator waiting for a tap does not move on while the player
// plays with the objects.

#include "engine/math.h"
#include "game/core/base_manager.h"

namespace game {

class TouchManager : public BaseManager {
public:
    /// Screen pixels a touch may move and still be a tap.
    float touchMoveThreshold = 20;

    /// At least one touch is down.
    bool IsTouchDown() const;
    /// A touch went down in this frame.
    bool IsTouchStarted() const;
    /// The first touch's position, screen pixels (origin top-left).
    engine::Vec2 GetTouchPosition() const;
    /// The first touch's position less where it went down, screen pixels.
    engine::Vec2 GetTouchDelta() const;
    /// False unless a touch is down and its start is known; else whether it
    /// is now farther than the threshold from its start.
    bool IsTouchMoved() const;
    /// Whether a tap ended in this frame; reading it consumes it.
    bool HasTapped();

    void Update() override;

private:
    bool hasInitialTouchPosition = false;
    bool hasTapped = false;
    engine::Vec2 initialTouchPosition;
    /// The current touch has been farther than the threshold from its start.
    bool touchMovedAway = false;
};

}  // namespace game
