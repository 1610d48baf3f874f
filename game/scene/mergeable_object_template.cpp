/*
 * Assembles one object from a physics root and two picture children, then links them through plain
 * pointers. The root carries the body, both circles and the MergeableObject; the skin and trail
 * components point back to that object, and it points to them. Everything therefore has to be
 * created before the final block of assignments.
 */
#include "game/scene/mergeable_object_template.h"

#include "engine/physics/circle_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "game/accessibility/kind_marks.h"
#include "game/scene/physics_layers.h"
#include "game/scene/sorting_layer_table.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/object_skin_renderer.h"
#include "game/universe/object_trail_renderer.h"

namespace game {

MergeableObject& MergeableObjectTemplate::Create(engine::Transform& parent) {
    engine::Scene& scene = parent.gameObject().scene();
    engine::GameObject& root = scene.CreateObject("MergeableObject", &parent);
    root.layer = PhysicsLayers::Objects;

    // The body first, so the colliders join it at once.
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetGravityScale(0);
    body.SetLinearDamping(kLinearDamping);
    body.SetAngularDamping(kAngularDamping);

    auto& solid = root.AddComponent<engine::CircleCollider>();
    solid.SetRadius(0.5f);
    solid.SetBounciness(kBounciness);
    solid.SetFriction(kFriction);
    auto& trigger = root.AddComponent<engine::CircleCollider>();
    // Same reach as the solid circle while both are 0.5, but this one reports overlaps without
    // pushing anything away.
    trigger.SetRadius(kTriggerRadius);
    trigger.SetTrigger(true);

    engine::GameObject& skin = scene.CreateObject("Skin", &root.transform());
    // The layer is given to each child explicitly, so a new child needs this line too.
    skin.layer = root.layer;
    engine::GameObject& trail = scene.CreateObject("Trail", &root.transform());
    trail.layer = root.layer;

    auto& object = root.AddComponent<MergeableObject>();
    auto& skinRenderer = skin.AddComponent<ObjectSkinRenderer>();
    // Set after AddComponent returns, so code that runs while the component is being added can't
    // count on it.
    skinRenderer.object = &object;
    // Pips or the kind's number over the skin: kinds told apart without colour.
    auto& marks = skin.AddComponent<KindMarks>();
    marks.object = &object;
    // One above 0, to draw over the skin.
    marks.sortingOrder = 1;
    auto& trailRenderer = trail.AddComponent<ObjectTrailRenderer>();
    trailRenderer.object = &object;
    trailRenderer.SetSortingLayerName(SortingLayerTable::ObjectTrails);
    object.Body = &body;
    object.circleCollider = &solid;
    object.triggerCollider = &trigger;
    object.SkinImage = &skin.transform();
    object.TrailObject = &trail;
    object.mergeTime = kMergeTime;
    return object;
}

}  // namespace game
