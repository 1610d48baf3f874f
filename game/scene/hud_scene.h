#pragma once
// The HUD: the UI canvas over the universe with the resource counters and
// the income rate at the top, the texts shown while something is dragged,
// the lower pane that the store lists sit in, the tab bar along the bottom,
// the buy-multiplier button and the flying currency icons. Everything is
// wired into the UI manager.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class Game;

class HudScene {
public:
    /// Height of the lower pane, canvas units (the store cards and their margins).
    static constexpr float kLowerPaneHeight = 430;
    /// Height of the tab bar along the bottom edge, canvas units.
    static constexpr float kTabBarHeight = 150;
    /// Height of the top HUD (counters and income rate), canvas units: the
    /// room between the top edge and the universe.
    static constexpr float kResourcesHudHeight = 210;

    /// Builds the HUD under `parent` into `game.UIManager`.
    static void Build(engine::Scene& scene, engine::Transform& parent, Game& game);
};

}  // namespace game
