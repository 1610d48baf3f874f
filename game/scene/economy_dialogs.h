#pragma once
// The economy's dialogs: the idle income offered after time away, the
// notice for a game with no clock it can trust, and the bonus income meter
// with its HUD button. Built under the UI manager's dialog root, over the HUD.

namespace engine {
class Scene;
}

namespace game {

class Game;

class EconomyDialogs {
public:
    /// After HudScene::Build (which makes the dialog root); wires the dialogs
    /// into the UI manager.
    static void Build(engine::Scene& scene, Game& game);
};

}  // namespace game
