#pragma once
// Base of the devices a player buys with Merge Coins and places in the
// universe. A gizmo lives in one of three states on the trusted game clock
// (so its cycle keeps running through a zoom and jumps ahead with skipped
// time), reads its stats from its kind's level row, is picked up and dragged
// inside the placement frame, and turns by a quarter when the player draws a
// full circle with it.
//
// Units: a gizmo's position is local to its parent (the gizmo root or the
// gizmo floor, both in universe units like the merge root); velocities and
// the drag position are world units.
//
// A kind's template must put a collider (a trigger is enough) on the object
// that carries the Gizmo component itself: the finger finds draggables as a
// component on the same object as a collider under it, so a gizmo whose
// colliders all sit on child objects cannot be picked up.

#include <cstdint>
#include <string>

#include "engine/math.h"
#include "game/config/config_records.h"
#include "game/gizmos/gizmo_type.h"
#include "game/persistence/game_state_data.h"
#include "game/universe/i_draggable.h"
#include "game/util/state_machine.h"

namespace game {

class Game;
class GizmoManager;

#define MV_GIZMO_STATES(X) X(Active, 0) X(Cooling, 1) X(Paused, 2)
MV_DESCRIBED_ENUM(GizmoState, int32_t, MV_GIZMO_STATES);

/// How a kind leaves `Active`.
enum class GizmoCycle {
    /// No cycle: stays `Active` (walls, pads, the slide, the fly trap, the flywheel).
    None,
    /// `ActiveTime` on, then `CooldownTime` off (lazers, the seeker).
    WorkingPeriod,
    /// Acts once, then cools (the bumper, the box, the beam, the pulse guns);
    /// the kind sets `Cooling` itself when it has acted.
    ActsOnce,
};

class Gizmo : public StateMachine<GizmoState>, public IDraggable {
public:
    /// An axis-aligned box by centre and half size, in the parent's units.
    struct Bounds {
        engine::Vec2 center;
        engine::Vec2 extents;
    };

    /// Local y below which a held gizmo asks for the lower drag area.
    static constexpr float kLowerDragThreshold = -364.0f;
    /// A turn sharper than this between two drag samples (radians) starts the gesture over.
    static constexpr float kGestureResetAngle = 1.0f;
    static constexpr float kDefaultDragVelocityThreshold = 10.0f;

    // Set by the manager at creation.
    game::Game* Game = nullptr;
    game::GizmoManager* GizmoManager = nullptr;
    /// The kind's row.
    game::GizmoConfig GizmoConfig;
    /// The kind's row at its current collection level.
    game::GizmoLevelConfig GizmoLevelConfig;
    /// Trusted game seconds at purchase; saved.
    double CreationTime = 0;
    /// A live picture in a dialog or list item, not part of the universe.
    bool DisplayOnly = false;
    /// Where a dragged gizmo may go, in its parent's units.
    Bounds dragBounds;
    /// The gizmo's own rectangle, unrotated, parent units (a template value).
    engine::Vec2 Size{100, 100};
    /// Squared drag speed below which the rotate gesture ignores a sample.
    float dragVelocityThreshold = kDefaultDragVelocityThreshold;
    /// Radians swept by the rotate gesture so far.
    float gestureTheta = 0;
    /// The previous drag velocity sample that counted.
    engine::Vec2 lastVelocity;

    Gizmo();
    ~Gizmo() override;

    /// The kind.
    virtual GizmoType Type() const = 0;
    /// How the kind cycles (the shared loop runs in Update).
    virtual GizmoCycle Cycle() const { return GizmoCycle::None; }
    /// Trusted clock, then OnUpdate. Cycling kinds also call InitializeCooling.
    virtual void Initialize();
    /// Re-reads the configs; kinds re-apply their stats (scale, physics).
    virtual void OnUpdate();
    /// Out of the manager's list, deactivated, destroyed.
    virtual void Remove();
    /// Position (x, y), orientation (through the setter) and creation time.
    virtual void SetStateData(const GizmoStateData& data);
    /// Kind, rounded relative position, orientation and creation time.
    virtual GizmoStateData GetStateData() const;
    /// The object a fly trap holds, or -1; other kinds ignore the setter.
    virtual int32_t ConnectedInstanceId() const { return -1; }
    virtual void SetConnectedInstanceId(int32_t /*instanceId*/) {}
    /// Typed out while the gizmo is held; empty by default.
    virtual std::string GizmoRotationHintText() const { return {}; }
    virtual int32_t Orientation() const { return orientation; }
    /// Stores the step and turns the gizmo to step x 90 degrees.
    virtual void SetOrientation(int32_t value);
    /// A full circle drawn with the gizmo: the base turns it one step.
    virtual void OnRotateGesture(bool clockwise);
    /// Lies under the objects (speed pads, slides), so objects are picked
    /// first: true when the gizmo's parent is the manager's gizmo floor.
    virtual bool LiesOnFloor() const;

    // ------------------------------------------------------------ IDraggable

    int32_t DragPriority() const override;
    engine::Vec2 DragPosition() const override;
    void SetDragPosition(engine::Vec2 position) override;
    bool IsDraggable() const override { return !DisplayOnly; }
    bool IsBeingDragged() const override { return isBeingDragged; }
    void SetIsBeingDragged(bool value) override { isBeingDragged = value; }
    engine::Vec2 DragStartPosition() const override { return dragStartPosition; }
    void SetDragStartPosition(engine::Vec2 position) override { dragStartPosition = position; }
    engine::Vec2 DragPositionOffset() const override { return {0, 40}; }
    void OnDragStart(engine::Vec2 position) override;
    void OnDrag(engine::Vec2 dragVelocity) override;
    void OnDrop(engine::Vec2 dropVelocity) override;

    // ------------------------------------------------------------ shared steps

    /// The kind's row (the list's first when none matches) and its level row.
    void UpdateConfigs();
    /// `Cooling`, entered at now - ((now - CreationTime) mod CooldownTime).
    void InitializeCooling();
    /// The placement frame less the rotated footprint, about the frame's centre.
    void CalculateDragBounds();
    /// Moves a position outside dragBounds to the nearest point of the box.
    void ConstrainToBounds();
    void ResetGesture();
    /// One drag velocity sample through the rotate gesture.
    void TrackRotateGesture(engine::Vec2 velocity);
    /// The cue "on-object-orientation" and a light haptic.
    void OnRotateGestureSuccess();
    /// Local position in the parent (universe units).
    engine::Vec2 RelativePosition() const;
    void SetRelativePosition(engine::Vec2 position);
    /// Unit vector of the gizmo's own up axis, world frame.
    engine::Vec2 Up() const;

    /// The shared cycle (nothing while Paused), then OnFrame. Kinds do not
    /// override this.
    void Update() override;

protected:
    /// A kind's own per-frame step, after the cycle (empty by default).
    virtual void OnFrame() {}

    int32_t orientation = 0;

private:
    bool isBeingDragged = false;
    engine::Vec2 dragStartPosition;
};

}  // namespace game
