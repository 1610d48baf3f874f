/*
 * Builds the flywheel, the pulse lazer, the sonic pulse and the seeker in code, together with
 * their shots and the seeker's explosion. Install registers the creating functions with the gizmo
 * manager, and the guns carry further functions for their projectiles, so each call makes a fresh
 * object instead of copying a stored one. Gizmos and projectiles follow one order: an inactive
 * root, then bodies, colliders and pictures, then the component with its fields, and activation
 * last. Colliders sit apart from the scaled pictures, so a picture can change size without
 * changing the physics.
 */
#include "game/scene/firing_gizmo_templates.h"

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/tween/tweens.h"
#include "game/accessibility/palette_tint.h"
#include "game/gizmos/flywheel_gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/gizmos/lazer_pulse.h"
#include "game/gizmos/pulse_lazer_gizmo.h"
#include "game/gizmos/seeker_gizmo.h"
#include "game/gizmos/seeker_missle.h"
#include "game/gizmos/sonic_pulse.h"
#include "game/gizmos/sonic_pulse_gizmo.h"
#include "game/scene/physics_layers.h"
#include "game/scene/sorting_layer_table.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using T = FiringGizmoTemplates;

// Makes a child in the parent's own scene. Position and angle are local to the parent, and the
// angle is in degrees. The layer is always passed in and set, so a caller that wants the parent's
// layer has to say so.
engine::GameObject& Part(engine::Transform& parent, const std::string& name, Vec2 position,
                         int layer, float angle = 0) {
    engine::GameObject& part = parent.gameObject().scene().CreateObject(name, &parent);
    part.layer = layer;
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalRotation(angle);
    return part;
}

// A picture of `size` units on a child of its own, so that its scale leaves
// the part's colliders alone.
engine::SpriteRenderer& Picture(engine::Transform& parent, const char* sprite, Vec2 position,
                                Vec2 size, int order, bool glow = false) {
    engine::GameObject& object = Part(parent, sprite, position, parent.gameObject().layer);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::SpriteRegistry::Global().Find(sprite);
    // A sprite name that is not registered leaves the scale alone and shows nothing, but the
    // caller still gets a valid renderer.
    if (renderer.sprite != nullptr) {
        Vec2 native = renderer.sprite->WorldSize();
        // The scale is the wanted size over the sprite's own: a sprite 120 units wide that is
        // asked for at 90 gets 0.75.
        object.transform().SetLocalScale(Vec2{size.x / native.x, size.y / native.y});
    }
    renderer.SetSortingLayerName(SortingLayerTable::Gizmos);
    renderer.sortingOrder = order;
    if (glow) renderer.blend = platform::BlendMode::Additive;
    return renderer;
}

// Built inactive and woken whole, as a copied template would be.
engine::GameObject& NewRoot(engine::Transform& parent, const char* name, int layer) {
    // The caller must set the component's fields and only then call SetActive(true); waking the
    // root earlier would start the component with pointers not yet set.
    engine::GameObject& root = Part(parent, name, {0, 0}, layer);
    root.SetActive(false);
    return root;
}

// A gun's picture is taller than wide, its base at the gizmo's origin and its
// muzzle up: the sprites put the base's centre 0.42 widths above their bottom.
constexpr float kGunSpriteAspect = 160.0f / 128.0f;
Vec2 GunPictureSize() {
    return {T::kGunWidth, T::kGunWidth * kGunSpriteAspect};
}
// How far to raise the picture so that the base's centre falls on the origin. For a width of 100
// the picture is 125 high; its middle is 62.5 above the bottom and the base's centre 42, so it
// moves up by 20.5.
float GunPictureOffset() {
    return GunPictureSize().y / 2 - T::kGunWidth * 0.42f;
}
constexpr float kGunBaseRadius = T::kGunWidth * 0.38f;

// A solid round collider without friction, so that objects glance off it. It returns the collider
// so that a caller can change this, as the flywheel does for its caps.
engine::CircleCollider& Solid(engine::GameObject& object, float radius, Vec2 offset = {}) {
    auto& c = object.AddComponent<engine::CircleCollider>();
    c.SetRadius(radius);
    c.SetOffset(offset);
    c.SetFriction(0);
    return c;
}

}  // namespace

// Stores functions, not objects: nothing is built until the manager calls one. An earlier entry
// for the same type is replaced.
void FiringGizmoTemplates::Install(GizmoManager& manager) {
    manager.GizmoTemplates[GizmoType::Flywheel] = CreateFlywheel;
    manager.GizmoTemplates[GizmoType::PulseLazer] = CreatePulseLazer;
    manager.GizmoTemplates[GizmoType::SonicPulse] = CreateSonicPulse;
    manager.GizmoTemplates[GizmoType::Seeker] = CreateSeeker;
}

Gizmo& FiringGizmoTemplates::CreateFlywheel(engine::Transform& parent) {
    const int layer = PhysicsLayers::Default;
    const float d = kFlywheelDiameter;
    engine::GameObject& root = NewRoot(parent, "FlywheelGizmo", layer);
    // The axle: a body that goes where the gizmo is dragged, the wheel hinged to it.
    auto& axle = root.AddComponent<engine::Rigidbody>();
    // Kinematic, so the hits that the wheel takes cannot push the axle away from where it was put.
    axle.SetBodyType(engine::BodyType::Kinematic);
    // What the finger finds: the whole wheel.
    auto& pick = root.AddComponent<engine::CircleCollider>();
    pick.SetRadius(d / 2);
    // A trigger, so that it covers the full disc for picking while objects can still pass between
    // the spokes.
    pick.SetTrigger(true);

    engine::GameObject& wheelObject = Part(root.transform(), "Wheel", {0, 0}, layer);
    auto& wheel = wheelObject.AddComponent<engine::Rigidbody>();
    // The hinge holds the wheel in place, so gravity and linear damping are off. The small angular
    // damping lets the spin die down when nothing drives it.
    wheel.SetGravityScale(0);
    wheel.SetLinearDamping(0);
    wheel.SetAngularDamping(0.05f);
    // Six spokes as three bars through the hub, round at their ends: objects
    // meet the paddles and are flung along the rim.
    const float spoke = 18;
    // Shortened by one spoke width to make room for the round ends: with d = 200 the bar is 182
    // long, its caps sit at -91 and 91, and their radius of 9 brings the whole to exactly 200.
    const float straight = d - spoke;
    for (int k = 0; k < 3; ++k) {
        // The bars run right through the hub at 0, 60 and 120 degrees, which gives six arms 60
        // degrees apart.
        engine::GameObject& bar = Part(wheelObject.transform(), "Spoke", {0, 0}, layer, k * 60.0f);
        auto& box = bar.AddComponent<engine::BoxCollider>();
        box.SetSize({straight, spoke});
        box.SetFriction(0.3f);
        for (float end : {-straight / 2, straight / 2}) {
            auto& cap = Solid(bar, spoke / 2, {end, 0});
            // Solid sets friction to 0, so it is raised again here to match the bar; otherwise
            // objects would slip at the tips but grip along the spoke.
            cap.SetFriction(0.3f);
        }
    }
    auto& hinge = wheelObject.AddComponent<engine::HingeJoint>();
    hinge.SetConnectedBody(&axle);
    // The motor is switched on, but no speed is set here; the gizmo gets the joint through
    // `MotorJoint`.
    hinge.SetUseMotor(true);
    // Each kind's picture takes the colour-vision palette's tint (white in Normal).
    TintFromPalette(Picture(wheelObject.transform(), "gizmo-flywheel", {0, 0}, {d, d}, kGizmoOrder),
                    GizmoType::Flywheel);
    // A child of the root rather than of the wheel, so the hub does not turn with the spokes. Its
    // higher order draws it on top of them.
    Picture(root.transform(), "gizmo-flywheel-axle", {0, 0}, {d * 0.26f, d * 0.26f},
            kGizmoOrder + 2);

    auto& gizmo = root.AddComponent<FlywheelGizmo>();
    gizmo.Flywheel = &wheel;
    gizmo.MotorJoint = &hinge;
    gizmo.Size = {d, d};
    root.SetActive(true);
    return gizmo;
}

Gizmo& FiringGizmoTemplates::CreatePulseLazer(engine::Transform& parent) {
    engine::GameObject& root = NewRoot(parent, "PulseLazerGizmo", PhysicsLayers::Default);
    const float w = kGunWidth;
    // Objects bounce off the base and the barrel.
    Solid(root, kGunBaseRadius);
    auto& barrel = root.AddComponent<engine::BoxCollider>();
    barrel.SetSize({w * 0.22f, w * 0.7f});
    // The box is centred half its height up, so it runs from the origin to 0.7 w. The spawn point
    // at 0.82 w then lies 0.12 w beyond the barrel's end.
    barrel.SetOffset({0, w * 0.35f});
    barrel.SetFriction(0);
    TintFromPalette(Picture(root.transform(), "gizmo-pulse-lazer", {0, GunPictureOffset()},
                            GunPictureSize(), kGizmoOrder),
                    GizmoType::PulseLazer);
    // Just past the muzzle, clear of the gizmo's own colliders.
    engine::GameObject& spawn =
        Part(root.transform(), "ProjectileSpawnPoint", {0, w * 0.82f}, root.layer);

    auto& gizmo = root.AddComponent<PulseLazerGizmo>();
    // The gizmo is given the function that makes a pulse, so no finished pulse has to exist in the
    // scene.
    gizmo.PulseTemplate = CreateLazerPulse;
    gizmo.ProjectileSpawnPoint = &spawn.transform();
    gizmo.Size = {w, w * 1.7f};
    root.SetActive(true);
    return gizmo;
}

Gizmo& FiringGizmoTemplates::CreateSonicPulse(engine::Transform& parent) {
    engine::GameObject& root = NewRoot(parent, "SonicPulseGizmo", PhysicsLayers::Default);
    const float w = kGunWidth;
    Solid(root, kGunBaseRadius);
    // The dish's bowl above the base.
    auto& dish = root.AddComponent<engine::BoxCollider>();
    dish.SetSize({w * 0.85f, w * 0.2f});
    // The dish covers 0.4 w to 0.6 w. The spawn point at 0.85 w leaves room for the wave, whose
    // solid collider reaches 12 units back from its centre.
    dish.SetOffset({0, w * 0.5f});
    dish.SetFriction(0);
    TintFromPalette(Picture(root.transform(), "gizmo-sonic-pulse", {0, GunPictureOffset()},
                            GunPictureSize(), kGizmoOrder),
                    GizmoType::SonicPulse);
    engine::GameObject& spawn =
        Part(root.transform(), "ProjectileSpawnPoint", {0, w * 0.85f}, root.layer);

    auto& gizmo = root.AddComponent<SonicPulseGizmo>();
    gizmo.PulseTemplate = CreateSonicWave;
    gizmo.ProjectileSpawnPoint = &spawn.transform();
    gizmo.Size = {w, w * 1.7f};
    root.SetActive(true);
    return gizmo;
}

Gizmo& FiringGizmoTemplates::CreateSeeker(engine::Transform& parent) {
    engine::GameObject& root = NewRoot(parent, "SeekerGizmo", PhysicsLayers::Default);
    const float w = kGunWidth;
    auto& body = root.AddComponent<engine::BoxCollider>();
    // The collider is 0.6 of the picture's width, so objects can overlap the picture's edge before
    // they touch the pod.
    body.SetSize({w * 0.6f, w * 0.6f});
    body.SetFriction(0);
    TintFromPalette(Picture(root.transform(), "gizmo-seeker", {0, 0}, {w, w}, kGizmoOrder),
                    GizmoType::Seeker);
    // The bore lights up while the pod is launching.
    engine::GameObject& light = Part(root.transform(), "ActiveLight", {0, 0}, root.layer);
    engine::SpriteRenderer& glow =
        Picture(light.transform(), "ui-glow", {0, 0}, {w * 0.6f, w * 0.6f}, kGizmoOrder + 1, true);
    glow.color = Color::FromBytes(255, 150, 60);
    // Switched off on its own object, so it stays dark when the root is activated below.
    light.SetActive(false);

    auto& gizmo = root.AddComponent<SeekerGizmo>();
    gizmo.MissileTemplate = CreateSeekerMissle;
    gizmo.ActiveLight = &light;
    gizmo.Size = {w, w};
    root.SetActive(true);
    return gizmo;
}

LazerPulse& FiringGizmoTemplates::CreateLazerPulse(engine::Transform& parent) {
    engine::GameObject& root = NewRoot(parent, "LazerPulse", PhysicsLayers::GizmoProjectiles);
    // Moved by code; a kinematic body that also hears the (static) walls.
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetBodyType(engine::BodyType::Kinematic);
    // By default a kinematic body gets no contacts with static or other kinematic bodies; this
    // turns them on, so the pulse can notice a wall.
    body.SetUseFullKinematicContacts(true);
    auto& trigger = root.AddComponent<engine::BoxCollider>();
    // Smaller than the picture of 18 by 54, so the outer glow does not count as a hit.
    trigger.SetSize({12, 40});
    trigger.SetTrigger(true);
    auto& pulse = root.AddComponent<LazerPulse>();
    pulse.Skin =
        &Picture(root.transform(), "gizmo-lazer-pulse", {0, 0}, {18, 54}, kShotOrder, true);
    pulse.TriggerCollider = &trigger;
    pulse.HitCount = kLazerPulseHits;
    root.SetActive(true);
    return pulse;
}

SonicPulse& FiringGizmoTemplates::CreateSonicWave(engine::Transform& parent) {
    engine::GameObject& root = NewRoot(parent, "SonicPulse", PhysicsLayers::GizmoProjectiles);
    auto& body = root.AddComponent<engine::Rigidbody>();
    // This body is not made kinematic, unlike the other two projectiles, and its collider is
    // solid, so it can push what it meets. With no gravity and no damping it keeps its speed until
    // it hits something, and the frozen rotation keeps the wave facing the way it was turned.
    body.SetGravityScale(0);
    body.SetLinearDamping(0);
    body.SetFreezeRotation(true);
    auto& wave = root.AddComponent<engine::BoxCollider>();
    wave.SetSize({76, 24});
    wave.SetFriction(0);
    auto& pulse = root.AddComponent<SonicPulse>();
    pulse.Skin = &Picture(root.transform(), "gizmo-sonic-wave", {0, 0}, {96, 48}, kShotOrder, true);
    pulse.Collider = &wave;
    pulse.Body = &body;
    root.SetActive(true);
    return pulse;
}

SeekerMissle& FiringGizmoTemplates::CreateSeekerMissle(engine::Transform& parent) {
    engine::GameObject& root = NewRoot(parent, "SeekerMissle", PhysicsLayers::GizmoProjectiles);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetBodyType(engine::BodyType::Kinematic);
    body.SetUseFullKinematicContacts(true);
    auto& trigger = root.AddComponent<engine::CircleCollider>();
    trigger.SetRadius(10);
    trigger.SetTrigger(true);
    auto& missile = root.AddComponent<SeekerMissle>();
    missile.Skin =
        &Picture(root.transform(), "gizmo-seeker-missile", {0, -7}, {24, 60}, kShotOrder);
    missile.TriggerCollider = &trigger;
    missile.LifeTime = kMissileLifeTime;
    // Passed on as a function, so the explosion is built only when the missile calls for it.
    missile.ExplosionTemplate = CreateExplosion;
    root.SetActive(true);
    return missile;
}

// Made active at once, without NewRoot, because no component here waits for its fields. The object
// removes itself, so the caller must not keep the returned reference beyond the effect.
engine::GameObject& FiringGizmoTemplates::CreateExplosion(engine::Transform& parent,
                                                          Vec2 worldPosition) {
    engine::GameObject& object =
        parent.gameObject().scene().CreateObject("SeekerExplosion", &parent);
    // Set in world space after parenting, so the parent's own position does not shift the
    // explosion.
    object.transform().SetPosition(worldPosition);
    engine::SpriteRenderer& puff =
        Picture(object.transform(), "gizmo-seeker-puff", {0, 0}, {90, 90}, 0, true);
    // Replaces the gizmo layer that Picture has just set.
    puff.SetSortingLayerName(SortingLayerTable::Doodads);
    // The scale goes on the outer object, since the picture's child already carries the scale that
    // makes it 90 units wide. The puff thus grows from 36 to 117 units.
    object.transform().SetLocalScale(0.4f);
    const float duration = 0.45f;
    engine::Tweens::Scale(object.transform(), {1.3f, 1.3f}, duration)
        .SetEase(engine::Ease::OutQuad);
    engine::SpriteRenderer* skin = &puff;
    engine::GameObject* self = &object;
    // Growth is quick at first and the fade is slow at first: halfway through, the scale is
    // already 1.075 while the alpha is still 0.75. Both tweens share one duration, so the growth
    // is finished when the end of the fade destroys the object and the puff with it.
    engine::Tweens::Value(engine::TweenTarget(puff), 1, 0, duration,
                          [skin](float a) { skin->color = skin->color.WithAlpha(a); })
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self] { self->scene().Destroy(*self); });
    return object;
}

}  // namespace game
