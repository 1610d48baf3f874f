#pragma once
// The shell's dialogs: options, help, tooltip, forced upgrade and the quit
// question, each a dark full-screen background with a white panel in the
// middle, built under the UI manager's dialog root; and the options button
// on the top HUD.

namespace engine {
class Scene;
}

namespace game {

class Game;

class DialogTemplates {
public:
    /// Builds under `game.UIManager->DialogRoot` (after HudScene::Build's
    /// canvas) and wires every dialog into the UI manager.
    static void Build(engine::Scene& scene, Game& game);
};

}  // namespace game
