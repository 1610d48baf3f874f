/*
 * Ties the pod's cycle to its light and its launches: EnterState sets the light for the new state
 * and, on Active, calls Launch, which builds a missile under the projectile parent and sends it
 * off.
 */
#include "game/gizmos/seeker_gizmo.h"

#include "game/gizmos/seeker_missle.h"

namespace game {

void SeekerGizmo::Initialize() {
    Gizmo::Initialize();
    InitializeCooling();
    if (ActiveLight != nullptr) ActiveLight->SetActive(State() == GizmoState::Active);
}

void SeekerGizmo::EnterState() {
    Gizmo::EnterState();
    const bool active = State() == GizmoState::Active;
    if (ActiveLight != nullptr) ActiveLight->SetActive(active);
    if (active && !DisplayOnly) Launch();
}

SeekerMissle* SeekerGizmo::Launch() {
    engine::Transform* parent = GizmoProjectile::ParentFor(*this);
    if (!MissileTemplate || parent == nullptr) return nullptr;
    SeekerMissle& missile = MissileTemplate(*parent);
    // Set before the launch because the missile's OnFrame returns at once while Game is null, so
    // it would never pick a target.
    missile.Game = Game;
    missile.Launch(*this, transform().position(), transform().rotation(),
                   baseProjectileSpeed * GizmoLevelConfig.Speed);
    return &missile;
}

}  // namespace game
