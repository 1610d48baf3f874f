#pragma once
// The HUD's frame: the UI canvas over the universe, the lower pane that the
// store lists sit in, the income-rate label and the buy-multiplier button.
// Everything is wired into the UI manager.

namespace engine {
class Scene;
class Transform;
}

namespace game {

class Game;

class HudScene {
public:
    /// Height of the lower pane, canvas units (the store cards and their margins).
    static constexpr float kLowerPaneHeight = 430;

    /// Builds the HUD under `parent` into `game.UIManager`.
    static void Build(engine::Scene& scene, engine::Transform& parent, Game& game);
};

}  // namespace game
