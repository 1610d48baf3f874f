#pragma once
// Turns touches into drags. A new touch picks up the draggable under the
// finger (unless it began on a button); the held thing follows the finger,
// kept DragPositionOffset above it, and is dropped with the finger's recent
// velocity when the finger lifts. Positions are world units, velocities
// world units per second of real time (a drag feels the same during a zoom).

#include "engine/math.h"
#include "engine/object.h"
#include "game/core/base_manager.h"

namespace game {

class IDraggable;

class DragManager : public BaseManager {
public:
    /// Squared length the finger must move past the trailing reference
    /// point before the point follows it.
    static constexpr float kTrailThresholdSquared = 10;
    /// How far the reference point moves toward the finger when it follows.
    static constexpr float kTrailFollow = 0.9f;
    /// Radius around the finger in which draggables and buttons are found.
    static constexpr float kPickRadius = 20;
    static constexpr float kButtonRadius = 10;

    /// What is held now, or null.
    IDraggable* DragTarget() const;
    bool IsDragging() const { return DragTarget() != nullptr; }
    /// The latest measured drag velocity (the one a drop throws with).
    engine::Vec2 DragVelocity() const { return lastDragVelocity; }
    /// The held thing's position less the trailing reference point.
    engine::Vec2 DragVector() const;
    /// Where the held thing should be: the finger plus its offset.
    engine::Vec2 HeldPosition() const;
    /// The held thing's position less where the drag began.
    engine::Vec2 DisplacementVector() const;
    engine::Vec2 LastDragPosition() const { return lastDragPosition; }
    /// Moves the trailing reference point and stamps it with the time now.
    void SetLastDragPosition(engine::Vec2 position);

    void Update() override;

private:
    void ProcessTouch();
    bool TryPickUp();
    void Drag();
    void Drop();
    /// Forgets a target that was destroyed while held.
    void ForgetLostTarget();

    IDraggable* dragTarget = nullptr;
    /// The held thing's life: a target destroyed while held reads as gone.
    engine::Ref<engine::Object> dragTargetLife;
    engine::Vec2 lastDragPosition;
    /// Real seconds since start-up (a double: a game left running for weeks
    /// still tells one frame from the next).
    double lastDragPositionTime = 0;
    /// The drag ended without the finger lifting; nothing more is picked up
    /// until it does.
    bool dragCanceled = false;
    engine::Vec2 lastDragVelocity;
};

}  // namespace game
