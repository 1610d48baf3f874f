#pragma once
// The powers' part of the scene: the Powers tab's pane with its three slot
// cards in a horizontal list, the HUD power button with its fill ring, and
// the auto-merge shortcut that slides in from the left.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class Game;
class PowerListItem;

class PowerScene {
public:
    /// Builds into the HUD the UI manager holds (after HudScene::Build and
    /// DialogTemplates) and wires the power manager.
    static void Build(engine::Scene& scene, Game& game);
    /// One slot card under `parent` (the power manager's card factory).
    static PowerListItem& CreateSlot(engine::Transform& parent);
};

}  // namespace game
