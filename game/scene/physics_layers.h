#pragma once

namespace engine {
class PhysicsWorld;
}

namespace game {

/// The engine layers by name and which of them collide.
struct PhysicsLayers {
    static constexpr int Default = 0;
    static constexpr int Objects = 1;
    static constexpr int ObjectsAutoMerging = 2;
    static constexpr int ObjectsForming = 3;
    static constexpr int GizmoProjectiles = 4;
    static constexpr int UI = 5;
    static constexpr int Walls = 6;

    /// Names the layers in `world` and sets its collision matrix: objects
    /// meet objects, walls, obstacles and projectiles; auto-merging objects
    /// meet only each other and the walls (they fly straight to a partner);
    /// forming objects and UI pictures meet nothing.
    static void Configure(engine::PhysicsWorld& world);
};

}  // namespace game
