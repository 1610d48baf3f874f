#pragma once
// The crate opening screen, over the HUD and its dialogs.

namespace engine {
class Scene;
}

namespace game {

class Game;

class CrateScene {
public:
    /// After HudScene::Build (which makes the dialog root); wires the crate manager.
    static void Build(engine::Scene& scene, Game& game);
};

}  // namespace game
