#pragma once

#include "game/core/game_layer.h"

namespace engine {
class PhysicsWorld;
}

namespace game {

/// The engine layers by name and which of them collide. The game's own
/// layers come first, numbered as their GameLayer values; the universe's
/// fixed parts (obstacles, gizmos) sit on Default and the walls on Walls.
/// A new object is on layer 0, the UI layer: universe parts set their layer.
struct PhysicsLayers {
    static constexpr int UI = LayerOf(GameLayer::UI);
    static constexpr int Objects = LayerOf(GameLayer::Objects);
    static constexpr int ObjectsAutoMerging = LayerOf(GameLayer::ObjectsAutoMerging);
    static constexpr int ObjectsForming = LayerOf(GameLayer::ObjectsForming);
    static constexpr int GizmoProjectiles = LayerOf(GameLayer::GizmoProjectiles);
    static constexpr int Default = 5;
    static constexpr int Walls = 6;

    /// Names the layers in `world` and sets its collision matrix: objects
    /// meet objects, walls, obstacles, gizmos and projectiles; auto-merging
    /// objects meet only each other, the walls and projectiles (they fly
    /// straight to a partner); forming objects meet nothing; the UI's
    /// pictures (display gizmos) meet only each other.
    static void Configure(engine::PhysicsWorld& world);
};

}  // namespace game
