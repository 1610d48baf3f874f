#pragma once
// The online services' screens: the leaderboard with its rows and level
// buttons, the set-name dialog, and the leaderboard's round button on the
// top HUD, beside the options button.

namespace engine {
class Scene;
}

namespace game {

class Game;

class CloudDialogTemplates {
public:
    /// Builds under `game.UIManager->DialogRoot` (after HudScene::Build) and
    /// wires the dialogs and the button into the UI manager.
    static void Build(engine::Scene& scene, Game& game);
};

}  // namespace game
