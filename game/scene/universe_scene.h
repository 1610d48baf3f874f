#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class Game;
class UniverseVisualEffects;

/// The universe's part of the scene: its root, the background pictures, the
/// merge root the objects live under, the four walls and the doodad root,
/// wired to the universe managers of `game`.
struct UniverseScene {
    /// The universe rectangle, universe units, centred on the origin.
    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1500;

    /// Builds it under `parent`; the managers must exist. Also names the
    /// physics and sorting layers, sets the collision matrix and makes the
    /// world camera. Returns what plays the universe's effects, for the parts
    /// built after it to register the sprites a zoom fades.
    static UniverseVisualEffects& Build(engine::Scene& scene, engine::Transform& parent,
                                        engine::Transform& managers, Game& game, bool verbose);
};

}  // namespace game
