#pragma once
// The templates of the four gizmos that spin or fire (flywheel, pulse lazer,
// sonic pulse, seeker) and of their shots. Positions and sizes are the
// gizmo root's universe units; every gizmo part is on the Default layer,
// every shot on GizmoProjectiles. Each gizmo's own object carries a collider
// covering it, so the finger finds it.

#include "engine/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Gizmo;
class GizmoManager;
class LazerPulse;
class SeekerMissle;
class SonicPulse;

struct FiringGizmoTemplates {
    static constexpr float kFlywheelDiameter = 190;
    /// Width of the turret, the dish and the pod.
    static constexpr float kGunWidth = 110;
    /// Order on the Gizmos sorting layer: the gizmos over their shots.
    static constexpr int kShotOrder = 10;
    static constexpr int kGizmoOrder = 20;
    /// A lazer pulse crosses this many objects before it fades.
    static constexpr int kLazerPulseHits = 3;
    /// A missile that has not caught anything by then fades (seconds).
    static constexpr float kMissileLifeTime = 12;

    /// The templates of the four kinds into the manager's table.
    static void Install(GizmoManager& manager);

    static Gizmo& CreateFlywheel(engine::Transform& parent);
    static Gizmo& CreatePulseLazer(engine::Transform& parent);
    static Gizmo& CreateSonicPulse(engine::Transform& parent);
    static Gizmo& CreateSeeker(engine::Transform& parent);

    static LazerPulse& CreateLazerPulse(engine::Transform& parent);
    static SonicPulse& CreateSonicWave(engine::Transform& parent);
    static SeekerMissle& CreateSeekerMissle(engine::Transform& parent);
    /// A puff of fire that swells and fades, then goes.
    static engine::GameObject& CreateExplosion(engine::Transform& parent,
                                               engine::Vec2 worldPosition);
};

}  // namespace game
