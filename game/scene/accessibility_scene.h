#pragma once
// The accessibility dialog, under the UI manager's dialog root, wired into
// the UI manager; the options dialog opens it.

namespace engine {
class Scene;
}

namespace game {

class Game;

class AccessibilityScene {
public:
    /// Builds under `game.UIManager->DialogRoot`; nothing without one.
    static void Build(engine::Scene& scene, Game& game);
};

}  // namespace game
