/*
 * Shows one gizmo kind and keeps the view current while it is open. Show stores the kind, reads
 * its level rows and builds the stat rows; after that, events drive it: a change in coins
 * refreshes only the collection item, while an upgrade also re-reads the data and updates the
 * existing stat rows in place. The stat rows are held as plain pointers to scene objects, so the
 * list and the layout have to be rebuilt together.
 */
#include "game/gizmos/gizmo_info_dialog.h"

#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_list_item.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_stats_list_item.h"

namespace game {

void GizmoInfoDialog::ColdBoot() {
    game->EventManager->onMergeCoinsChanged.Subscribe(this, &GizmoInfoDialog::OnMergeCoinsChanged);
    game->EventManager->onGizmoUpgraded.Subscribe(this, &GizmoInfoDialog::OnGizmoUpgraded);
    if (GizmoCollectionListItem != nullptr) {
        GizmoCollectionListItem->Game = game;
        GizmoCollectionListItem->AllowUpgrades = true;
    }
    BaseDialog::ColdBoot();
}

void GizmoInfoDialog::OnMergeCoinsChanged() {
    if (IsShowing() && GizmoCollectionListItem != nullptr) GizmoCollectionListItem->UpdateUI();
}

// A closed dialog can skip the event, because Show reads everything again when it next opens.
void GizmoInfoDialog::OnGizmoUpgraded() {
    if (!IsShowing()) return;
    UpdateData();
    if (GizmoCollectionListItem != nullptr) GizmoCollectionListItem->UpdateUI();
    UpdateStatItems();
}

void GizmoInfoDialog::Show(const game::GizmoConfig& config) {
    BaseDialog::Show();
    GizmoConfig = config;
    // The kind is already stored at this point, but the data and rows are filled only for a dialog
    // that is really active in the scene.
    if (!gameObject().activeInHierarchy()) return;
    UpdateData();
    if (DescriptionText != nullptr) DescriptionText->text = config.Description;
    if (GizmoCollectionListItem != nullptr) {
        GizmoCollectionListItem->Game = game;
        GizmoCollectionListItem->AllowUpgrades = true;
        GizmoCollectionListItem->Initialize(config);
    }
    RebuildStatItems();
}

void GizmoInfoDialog::UpdateData() {
    GizmoCollectionManager* collection = game->GizmoCollectionManager;
    if (collection == nullptr) return;
    const GizmoType type = GizmoConfig.GizmoType;
    CollectionStateData = GizmoCollectionListItem::PeekStateData(*game, type);
    GizmoLevelConfig = collection->GetGizmoLevelConfig(type, CollectionStateData.Level);
    const int32_t next = CollectionStateData.Level + 1;
    // Asking for a level without a row would log a warning and give zeros. At the top level the
    // current row stands in, so both configs are equal and no stat appears to change with a
    // further upgrade.
    NextGizmoLevelConfig = GizmoStatsListItem::HasLevel(*game, type, next)
                               ? collection->GetGizmoLevelConfig(type, next)
                               : GizmoLevelConfig;
}

void GizmoInfoDialog::RebuildStatItems() {
    if (StatsScrollRect != nullptr) StatsScrollRect->SetVerticalNormalizedPosition(0);
    // The pointers go before their objects are destroyed, so an early return below leaves an empty
    // list rather than one naming dead rows.
    StatsListItems.clear();
    if (StatsLayoutGroup == nullptr) return;
    // Old rows leave the layout now and the scene at the end of the frame.
    const std::vector<engine::Transform*> children = StatsLayoutGroup->children();
    for (engine::Transform* child : children) {
        child->gameObject().SetActive(false);
        child->gameObject().scene().Destroy(child->gameObject());
    }
    if (!StatsListItemTemplate) return;
    for (GizmoStatType stat : GizmoConfig.StatTypes) {
        GizmoStatsListItem& item = StatsListItemTemplate(*StatsLayoutGroup);
        // These fields have to be set before Initialize, which takes no arguments and has only
        // them to tell it which kind and stat the row is for.
        item.Game = game;
        item.ListItem = GizmoCollectionListItem;
        item.GizmoType = GizmoConfig.GizmoType;
        item.StatType = stat;
        item.Initialize();
        StatsListItems.push_back(&item);
    }
}

// The delay grows with the number of changed rows met so far, not with the row's position. If the
// first and third of three rows change, the third flashes after 0.5 seconds and the first after
// 1.0, while the second refreshes at once.
void GizmoInfoDialog::UpdateStatItems() {
    int changed = 0;
    for (auto it = StatsListItems.rbegin(); it != StatsListItems.rend(); ++it) {
        GizmoStatsListItem* item = *it;
        if (!item->UpdateConfigsAndCheckChanged()) {
            item->UpdateUI();
            continue;
        }
        ++changed;
        const float delay = kFlashDelayStep * static_cast<float>(changed);
        engine::Tweens::NewSequence(engine::TweenTarget(*item))
            .AppendInterval(delay)
            .AppendCallback([item] { item->Flash(); });
    }
}

}  // namespace game
