#pragma once
// The object store's part of the scene: its pane in the lower HUD with the
// horizontal list of cards, and the object info dialog.

namespace engine {
class Scene;
}

namespace game {

class Game;

class StoreScene {
public:
    /// Builds into the HUD the UI manager holds (after HudScene::Build) and
    /// wires the store manager and the dialog.
    static void Build(engine::Scene& scene, Game& game);
};

}  // namespace game
