#pragma once
// The gizmo collection behind the "Cards" tab: every kind with its level,
// rarity, card progress and upgrade button, in a vertical list that closes
// when it is pulled down past its top and let go.

#include <functional>
#include <vector>

#include "game/ui/base_dialog.h"

namespace engine::ui {
class ScrollRect;
struct ElasticStretch;
}  // namespace engine::ui

namespace game {

class GizmoCollectionListItem;
class GizmoCollectionManager;

class GizmoCollectionDialog : public BaseDialog {
public:
    /// Builds one item under `parent`.
    using ListItemTemplate = std::function<GizmoCollectionListItem&(engine::Transform& parent)>;
    /// The list's way out after a pull: local y and seconds (real time).
    static constexpr float kSwipeAwayY = -1500;
    static constexpr float kSwipeAwayTime = 0.2f;

    // Set with the scene.
    game::GizmoCollectionManager* GizmoCollectionManager = nullptr;
    ListItemTemplate GizmoCollectionListItemTemplate;
    engine::Transform* ListItemRoot = nullptr;
    engine::ui::ScrollRect* ScrollRect = nullptr;
    /// Whether the items' upgrade buttons upgrade (or open the info dialog).
    bool AllowUpgrades = true;
    std::vector<GizmoCollectionListItem*> GizmoCollectionListItems;

    void ColdBoot() override;
    /// Hidden by its close button or the back key, the Cards tab lets go too.
    void Hide() override;
    /// One item per row of the configuration's gizmo list, in order.
    void BuildItems();
    void UpdateItems();
    /// Pulled past the top and let go: the list slides away and every tab is let go.
    void OnElasticStretch(const engine::ui::ElasticStretch& stretch);
    /// Items with an upgrade available (the Cards tab's badge).
    int UpgradeAvailableCount() const;
};

}  // namespace game
