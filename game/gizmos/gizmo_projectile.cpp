#include "game/gizmos/gizmo_projectile.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/wall.h"

namespace game {
namespace {

void SetLayerBelow(engine::GameObject& object, int layer) {
    object.layer = layer;
    for (engine::Transform* child : object.transform().children())
        SetLayerBelow(child->gameObject(), layer);
}

// The mergeable object a collider belongs to: on the collider's object, or on
// the object of the body carrying it.
MergeableObject* ObjectOf(engine::GameObject& other) {
    if (auto* object = other.GetComponent<MergeableObject>()) return object;
    return other.GetComponentInParent<MergeableObject>();
}

}  // namespace

void GizmoProjectile::Initialize() {
    initTime = engine::Time::time();
    fading = false;
}

engine::Transform* GizmoProjectile::ParentFor(const Gizmo& gizmo) {
    if (gizmo.DisplayOnly || gizmo.GizmoManager == nullptr ||
        gizmo.GizmoManager->GizmoRoot == nullptr)
        return gizmo.transform().parent();
    return gizmo.GizmoManager->GizmoRoot;
}

void GizmoProjectile::Launch(Gizmo& gizmo, engine::Vec2 worldPosition, float worldRotation,
                             float speed) {
    if (gizmo.DisplayOnly) {
        // A picture's shot meets only what the picture meets, and is drawn
        // where the picture is.
        SetLayerBelow(gameObject(), gizmo.gameObject().layer);
        if (const auto* picture =
                gizmo.gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)) {
            std::vector<engine::SpriteRenderer*> own;
            gameObject().GetComponentsInChildren(own, true);
            for (engine::SpriteRenderer* renderer : own)
                renderer->SetSortingLayerName(picture->sortingLayerName());
        }
        LifeTime = kDisplayLifeTime;
    }
    transform().SetPosition(worldPosition);
    transform().SetRotation(worldRotation);
    ParentGizmo = &gizmo;
    Speed = speed;
    Initialize();
}

void GizmoProjectile::Update() {
    if (fading) return;
    if (LifeTime > 0 && engine::Time::time() - initTime > LifeTime) {
        FadeOutAndDestroy();
        return;
    }
    OnFrame();
}

void GizmoProjectile::FadeOutAndDestroy() {
    if (fading) return;  // a zoom may clear a projectile that is already on its way out
    fading = true;
    Speed = 0;
    engine::GameObject* self = &gameObject();
    auto destroy = [self] { self->scene().Destroy(*self); };
    if (Skin == nullptr) {
        engine::Tweens::Value(engine::TweenTarget(*this), 0, 1, kFadeOutTime, [](float) {
        }).OnComplete(destroy);
        return;
    }
    engine::Tweens::Kill(engine::TweenTarget(*Skin));
    engine::Tweens::Kill(engine::TweenTarget(Skin->transform()));
    engine::SpriteRenderer* skin = Skin;
    const float from = skin->color.a;
    engine::Tweens::Value(engine::TweenTarget(*this), from, 0, kFadeOutTime, [skin](float a) {
        skin->color = skin->color.WithAlpha(a);
    }).OnComplete(destroy);
}

void GizmoProjectile::OnCollisionEnter(const engine::Collision& collision) {
    Dispatch(collision.gameObject());
}

void GizmoProjectile::OnTriggerEnter(engine::Collider& other) {
    Dispatch(other.gameObject());
}

void GizmoProjectile::Dispatch(engine::GameObject& other) {
    // A projectile on its way out has done its work: the other contacts of
    // the same step (an object's trigger beside its body) change nothing.
    if (fading) return;
    if (MergeableObject* object = ObjectOf(other); object != nullptr && !object->IsDestroying())
        OnObjectCollision(*object);
    if (fading) return;
    if (Wall* wall = other.GetComponent<Wall>()) OnWallCollision(*wall);
}

void GizmoProjectile::MoveForward(float distance) {
    engine::Transform& t = transform();
    t.SetPosition(t.position() + Up() * distance);
}

engine::Vec2 GizmoProjectile::Up() const {
    return transform().TransformDirection(engine::Vec2::Up());
}

}  // namespace game
