#pragma once
// The statistics dialog: its chart card (a stacked bar per hour, the value
// at the top, the hours along the bottom), the legend under it and the
// table of this run. Built under the UI manager's dialog root.

namespace engine::ui {
class RectTransform;
class UIBuilder;
}  // namespace engine::ui

namespace game {

class Game;

class StatisticsScene {
public:
    /// Builds the dialog under `root` and wires it into the UI manager.
    static void Build(engine::ui::UIBuilder& ui, engine::ui::RectTransform& root, Game& game);
};

}  // namespace game
