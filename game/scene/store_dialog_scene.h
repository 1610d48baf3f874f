#pragma once
// The store tab's part of the scene: the store page with its four lists and
// their item cards, the crate contents dialog, the offer dialog and the
// HUD's random offer button.

namespace engine {
class Scene;
}

namespace game {

class Game;

class StoreDialogScene {
public:
    /// Width and height of one store card, canvas units.
    static constexpr float kItemWidth = 310;
    static constexpr float kItemHeight = 400;

    /// Builds into the HUD the UI manager holds (after HudScene::Build) and
    /// wires the dialogs, the lists and the managers that use them.
    static void Build(engine::Scene& scene, Game& game);
};

}  // namespace game
