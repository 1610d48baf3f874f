/*
 * Runs the tab bar: the selection, the widths, the badge counts and the crate bubble. A selection
 * is pushed to the tabs as a restyle. Badge counts are pulled from the store and gizmo managers
 * and the collection dialog, then pushed to the tabs at cold boot, on two events and periodically
 * from Update. The bubble follows a single flag in the player data, so the flag is written first
 * and the view is then refreshed from it.
 */
#include "game/ui/bottom_tabs.h"

#include "engine/time.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_dialog.h"
#include "game/gizmos/gizmo_list_item.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/tutorial/tutorial_state.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/resource_display.h"
#include "game/ui/ui_manager.h"

namespace game {

void BottomTabs::SelectTab(TabName tabName) {
    const float others = InactiveTabWidth(tabName);
    for (BottomTab* tab : Tabs) {
        // None must match no tab, not even one whose name was left at its default of None.
        const bool selected = tab->TabName == tabName && tabName != TabName::None;
        tab->Restyle(selected, others, selected ? TabSelectedColor : TabInactiveColor);
    }
    lastSelectedTabName = selectedTabName;
    selectedTabName = tabName;
}

float BottomTabs::InactiveTabWidth(TabName tabName) const {
    const auto n = static_cast<float>(Tabs.size());
    // A bar of one tab has no others to share the room with.
    if (tabName == TabName::None || Tabs.size() < 2) return kTabWidth;
    // The bar keeps its total width: the selected tab's extra room is taken evenly from the
    // others. With 5 tabs, (1064.4375 - 276.75372) / 4 gives about 196.92 each. The check above
    // also keeps n - 1 from being zero.
    return (n * kTabWidth - kSelectedTabWidth) / (n - 1);
}

BottomTab* BottomTabs::FindTab(TabName tabName) const {
    for (BottomTab* tab : Tabs)
        if (tab->TabName == tabName) return tab;
    return nullptr;
}

bool BottomTabs::IsBottomStoreTab(TabName tabName) {
    return tabName == TabName::Powers || tabName == TabName::Gizmos || tabName == TabName::Objects;
}

void BottomTabs::ColdBoot() {
    if (game != nullptr) {
        // The game may be null, but a game that is set must already have its event manager.
        EventManager& events = *game->EventManager;
        events.onDailyDealsReset.Subscribe(this, &BottomTabs::ShowCrateBubble);
        events.onPowerActivated.Subscribe(this, &BottomTabs::UpdateBadges);
        events.onCollectedIdleIncome.Subscribe(this, &BottomTabs::UpdateBadges);
    }
    UpdateBadges();
    // The saved flag may already be set, so the bubble is brought in line without waiting for an
    // event.
    UpdateCrateBubble();
}

void BottomTabs::UpdateBadges() {
    // A tab ignores a count it already shows, so recounting often does not replay the shine.
    for (BottomTab* tab : Tabs) tab->SetBadgeCount(GetBadgeCount(tab->TabName));
}

int32_t BottomTabs::GetBadgeCount(TabName tabName) const {
    if (game == nullptr) return 0;
    switch (tabName) {
        case TabName::Objects: {
            if (game->ObjectStoreManager == nullptr) return 0;
            int32_t count = 0;
            for (const ObjectStoreListItem* item : game->ObjectStoreManager->StoreListItems) {
                const ObjectStoreListItemState state = item->State();
                // One condition covers all three cases, so a card adds at most 1. A locked card
                // counts only when it can be unlocked.
                if (state == ObjectStoreListItemState::ReadyToZap ||
                    state == ObjectStoreListItemState::ReadyToPromote ||
                    (state == ObjectStoreListItemState::Locked && item->IsUnlockable()))
                    ++count;
            }
            return count;
        }
        case TabName::Gizmos: {
            if (game->GizmoManager == nullptr) return 0;
            int32_t count = 0;
            // Cards being destroyed can still be in the list and must not count.
            for (const GizmoListItem* item : game->GizmoManager->GizmoListItems)
                if (!item->IsDestroying() && item->CanBuy()) ++count;
            return count;
        }
        case TabName::Collection: {
            const UIManager* ui = game->UIManager;
            if (ui == nullptr || ui->GizmoCollectionDialog == nullptr) return 0;
            return ui->GizmoCollectionDialog->UpgradeAvailableCount();
        }
        default:
            // The store's free crates and the powers ready are counted by
            // their screens, which are not in the game yet.
            return 0;
    }
}

void BottomTabs::Update() {
    if (game == nullptr || game->PlayerData == nullptr) return;
    // At 60 frames per second this passes about every two seconds.
    if (engine::Time::frameCount() % kBadgeRecountFrames != 0) return;
    // Only the periodic recount pauses during a tutorial; the events subscribed in ColdBoot still
    // update the badges.
    if (game->PlayerData->TutorialState != TutorialState::Disabled) return;
    UpdateBadges();
}

bool BottomTabs::IsShowingCrateBubble() const {
    return game != nullptr && game->PlayerData != nullptr &&
           game->PlayerData->StoreTabCrateIsShowing;
}

void BottomTabs::UpdateCrateBubble() {
    if (StoreBubble != nullptr) StoreBubble->gameObject().SetActive(IsShowingCrateBubble());
}

// Without player data there is nowhere to keep the flag, and the bubble stays hidden.
void BottomTabs::ShowCrateBubble() {
    if (game != nullptr && game->PlayerData != nullptr)
        game->PlayerData->StoreTabCrateIsShowing = true;
    UpdateCrateBubble();
}

void BottomTabs::HideCrateBubble() {
    if (game != nullptr && game->PlayerData != nullptr)
        game->PlayerData->StoreTabCrateIsShowing = false;
    UpdateCrateBubble();
}

void BottomTabs::OnStoreBubbleClicked() {
    if (game == nullptr || game->UIManager == nullptr) return;
    // While the store is not in the game its tab is locked: the bubble says
    // so, as the tab does, and stays up for the store to come.
    if (BottomTab* store = FindTab(TabName::Store); store != nullptr && store->IsLocked()) {
        game->UIManager->ShowTabHint(*store);
        return;
    }
    // Also reached when the bar has no store tab. The flag is not cleared here; that is done by
    // HideCrateBubble.
    game->UIManager->ShowStore();
}

}  // namespace game
