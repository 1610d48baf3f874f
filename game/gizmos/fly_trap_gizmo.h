#pragma once

#include "engine/object.h"
#include "game/gizmos/gizmo.h"

namespace engine {
class DistanceJoint;
class LineRenderer;
}  // namespace engine

namespace game {

class MergeableObject;

/// A ring that tethers the first object to come into it on a short rope
/// (`JointDistance`) and lets go when the object is pulled more than
/// `kLetGoDistance` away. Holds one object at a time. No cycle; no stats.
class FlyTrapGizmo : public Gizmo {
public:
    /// Length of the tether, world units.
    static constexpr float JointDistance = 40;
    /// The tether breaks beyond this distance, world units.
    static constexpr float kLetGoDistance = 80;

    /// Shown while nothing is held, and while something is.
    engine::GameObject* TrapReadyImage = nullptr;
    engine::GameObject* TrapActiveImage = nullptr;
    /// On this object (with its kinematic body); enabled only while holding.
    engine::DistanceJoint* Joint = nullptr;
    /// World-space line from the trap to what it holds.
    engine::LineRenderer* TetherLine = nullptr;

    GizmoType Type() const override { return GizmoType::FlyTrap; }
    /// Takes its own joint and line (the template's) and starts free.
    void Initialize() override;

    /// The held object's instance number, or -1.
    int32_t ConnectedInstanceId() const override;
    /// Holds the object with that instance number if there is one; negative
    /// numbers are ignored.
    void SetConnectedInstanceId(int32_t instanceId) override;

    /// The object held now, or null.
    MergeableObject* Tethered() const { return tethered.Get(); }
    void Tether(MergeableObject& object);
    void LetGo();

    void OnTriggerEnter(engine::Collider& other) override;
    /// Before every physics step too: the finger moves a held object by
    /// setting its position, and the rope would pull it back in the step.
    void FixedUpdate() override { CheckTether(); }

protected:
    void OnFrame() override;

private:
    void ShowHolding(bool holding);
    /// Lets go of an object gone (merged, removed) or beyond kLetGoDistance;
    /// returns the object still held.
    MergeableObject* CheckTether();
    void DrawTether(const MergeableObject& object);

    engine::Ref<MergeableObject> tethered;
};

}  // namespace game
