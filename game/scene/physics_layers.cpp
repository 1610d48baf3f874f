#include "game/scene/physics_layers.h"

#include "engine/physics/physics_world.h"

namespace game {

void PhysicsLayers::Configure(engine::PhysicsWorld& world) {
    // The game's layers are named after their GameLayer values, so looking one
    // up by name and by value meets the same layer.
    for (GameLayer layer : EnumValues<GameLayer>())
        world.SetLayerName(LayerOf(layer), EnumName(layer));
    world.SetLayerName(Default, "Default");
    world.SetLayerName(Walls, "Walls");

    for (int a = 0; a < engine::PhysicsWorld::kMaxLayers; ++a)
        for (int b = a; b < engine::PhysicsWorld::kMaxLayers; ++b)
            world.SetLayerCollision(a, b, false);
    const int pairs[][2] = {
        {UI, UI},
        {Default, Default},
        {Default, Objects},
        {Objects, Objects},
        {Objects, Walls},
        {Objects, GizmoProjectiles},
        {ObjectsAutoMerging, ObjectsAutoMerging},
        {ObjectsAutoMerging, Walls},
        {ObjectsAutoMerging, GizmoProjectiles},
        {GizmoProjectiles, Walls},
    };
    for (const auto& p : pairs) world.SetLayerCollision(p[0], p[1], true);
}

}  // namespace game
