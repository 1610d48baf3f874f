#pragma once
// The gizmos' part of the scene: the Gizmos tab's pane in the lower HUD with
// the horizontal shop list (its card template), the gizmo collection dialog
// behind the Cards tab, and the gizmo info dialog.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class Game;
class GizmoCollectionListItem;
class GizmoListItem;
class GizmoStatsListItem;

class GizmoScene {
public:
    /// Builds into the HUD the UI manager holds (after HudScene::Build) and
    /// wires the gizmo manager and the two dialogs.
    static void Build(engine::Scene& scene, Game& game);

    /// One shop card under `parent` (the gizmo manager's list-item template).
    static GizmoListItem& CreateListItem(engine::Transform& parent);
    /// One collection item under `parent` (the collection dialog's template).
    static GizmoCollectionListItem& CreateCollectionItem(engine::Transform& parent);
    /// One stat row under `parent` (the info dialog's template).
    static GizmoStatsListItem& CreateStatsItem(engine::Transform& parent);
};

}  // namespace game
