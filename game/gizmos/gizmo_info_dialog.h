#pragma once
// One gizmo kind in detail: its collection item (upgrades allowed) and one
// row per stat the kind shows, with the value now and after the next
// upgrade. Opened by a tap on a shop card or a collection item.

#include <functional>
#include <vector>

#include "game/config/config_records.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/base_dialog.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

class GizmoCollectionListItem;
class GizmoStatsListItem;

class GizmoInfoDialog : public BaseDialog {
public:
    /// Builds one stat row under `parent`.
    using StatsItemTemplate = std::function<GizmoStatsListItem&(engine::Transform& parent)>;
    /// After an upgrade the k-th changed row flashes k times this late (seconds).
    static constexpr float kFlashDelayStep = 0.5f;

    // Set with the scene.
    engine::ui::ScrollRect* StatsScrollRect = nullptr;
    /// The parent of the rows (it lays them out).
    engine::ui::RectTransform* StatsLayoutGroup = nullptr;
    StatsItemTemplate StatsListItemTemplate;
    /// The item at the top; its upgrades are always allowed.
    game::GizmoCollectionListItem* GizmoCollectionListItem = nullptr;
    /// What the kind does (may be null).
    engine::ui::Text* DescriptionText = nullptr;

    /// The kind shown, its rows at the current and the next level, its record.
    game::GizmoConfig GizmoConfig;
    game::GizmoLevelConfig GizmoLevelConfig;
    game::GizmoLevelConfig NextGizmoLevelConfig;
    GizmoCollectionStateData CollectionStateData;
    /// The rows, in the order of the kind's StatTypes.
    std::vector<GizmoStatsListItem*> StatsListItems;

    using BaseDialog::Show;
    void ColdBoot() override;
    /// Shows `config`'s kind: its item and a fresh row per stat.
    void Show(const game::GizmoConfig& config);
    /// Re-reads the kind's rows and record.
    void UpdateData();
    /// The rows again from the kind's StatTypes, the list scrolled to its bottom.
    void RebuildStatItems();
    /// After an upgrade: rows whose values change flash one after another
    /// (the last row first), the others refresh at once.
    void UpdateStatItems();

private:
    void OnMergeCoinsChanged();
    void OnGizmoUpgraded();
};

}  // namespace game
