#pragma once
// Regenesis on screen: the HUD's prestige button with its spinning
// indicator, the prestige dialog and the level-up dialog. Built under the UI
// manager's dialog root, over the HUD.

namespace engine {
class Scene;
}

namespace game {

class Game;

class PrestigeScene {
public:
    /// After HudScene::Build (which makes the dialog root); wires the prestige
    /// manager and the UI manager.
    static void Build(engine::Scene& scene, Game& game);
};

}  // namespace game
