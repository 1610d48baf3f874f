#pragma once

#include <cstdint>

#include "engine/math.h"

namespace game {

/// Something the finger can pick up, drag and throw. Positions are world
/// units, velocities world units per second. Implemented by scene components
/// with a collider on their object (that is how the finger finds them); the
/// drag manager holds one through its life, so one destroyed while held is
/// simply let go.
class IDraggable {
public:
    virtual ~IDraggable() = default;

    /// Of several draggables under the finger the highest wins (see DragLayer).
    virtual int32_t DragPriority() const = 0;
    virtual engine::Vec2 DragPosition() const = 0;
    virtual void SetDragPosition(engine::Vec2 position) = 0;
    virtual bool IsDraggable() const = 0;
    /// Set by the drag manager while this is held.
    virtual bool IsBeingDragged() const = 0;
    virtual void SetIsBeingDragged(bool value) = 0;
    virtual engine::Vec2 DragStartPosition() const = 0;
    virtual void SetDragStartPosition(engine::Vec2 position) = 0;
    /// Held this far from the finger, so the finger does not hide it.
    virtual engine::Vec2 DragPositionOffset() const = 0;
    virtual void OnDragStart(engine::Vec2 position) = 0;
    virtual void OnDrag(engine::Vec2 dragVelocity) = 0;
    virtual void OnDrop(engine::Vec2 dropVelocity) = 0;
};

}  // namespace game
