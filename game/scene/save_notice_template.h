#pragma once
// The save notice's objects: a canvas in front of the game with a dark panel
// and a wrapped text near the top of the universe, hidden until there is
// something to tell.

#include <string>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class SaveNotice;

/// `message` is not owned and must outlive the scene.
SaveNotice& BuildSaveNotice(engine::Scene& scene, engine::Transform& parent,
                            const std::string* message);

}  // namespace game
