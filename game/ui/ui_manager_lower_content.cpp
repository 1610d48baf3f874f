// The UI manager's lower screen: which pane or store the selected bottom tab opens.

#include "engine/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/gizmos/gizmo_collection_dialog.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_transform_toggle.h"

namespace game {

// Without a BottomTabs the selection reads as None, so every caller treats the lower area as
// closed.
game::BottomTabs::TabName UIManager::SelectedTabName() const {
    return BottomTabs != nullptr ? BottomTabs->SelectedTabName() : TabName::None;
}

bool UIManager::IsShowingBottomStoreUi() const {
    return game::BottomTabs::IsBottomStoreTab(SelectedTabName());
}

// Judges the tab selected before the current one. UpdateLowerContentUI compares it with
// IsShowingBottomStoreUi to tell opening the area from switching panes.
bool UIManager::WasShowingBottomStoreUi() const {
    return BottomTabs != nullptr &&
           game::BottomTabs::IsBottomStoreTab(BottomTabs->LastSelectedTabName());
}

// The order matters: UpdateLowerContentUI takes no argument and reads the selection back from
// BottomTabs, so the tab must be selected first.
void UIManager::SelectAndUpdate(TabName tab) {
    if (BottomTabs != nullptr) BottomTabs->SelectTab(tab);
    UpdateLowerContentUI();
}

// Choosing the tab that is already selected closes it: Toggle(Objects) selects None while Objects
// is selected, and Objects otherwise.
void UIManager::Toggle(TabName tab) {
    SelectAndUpdate(SelectedTabName() == tab ? TabName::None : tab);
}

void UIManager::ShowObjectStore() {
    SelectAndUpdate(TabName::Objects);
}
void UIManager::ShowGizmoStore() {
    SelectAndUpdate(TabName::Gizmos);
}
void UIManager::ShowPowerStore() {
    SelectAndUpdate(TabName::Powers);
}
void UIManager::ShowGizmoCollection() {
    SelectAndUpdate(TabName::Collection);
}

void UIManager::ShowStore() {
    SelectAndUpdate(TabName::Store);
    if (BottomTabs != nullptr) BottomTabs->HideCrateBubble();
}

void UIManager::HideLowerContentUI() {
    SelectAndUpdate(TabName::None);
}
void UIManager::DeselectAllTabs() {
    SelectAndUpdate(TabName::None);
}

// The previous tab is read before SelectTab runs, since it is evaluated as the argument.
void UIManager::RestorePreviouslySelectedTab() {
    SelectAndUpdate(BottomTabs != nullptr ? BottomTabs->LastSelectedTabName() : TabName::None);
}

void UIManager::ToggleObjectStore() {
    Toggle(TabName::Objects);
}
void UIManager::TogglePowerStore() {
    Toggle(TabName::Powers);
}
void UIManager::ToggleGizmoStore() {
    Toggle(TabName::Gizmos);
}
void UIManager::ToggleGizmoCollection() {
    Toggle(TabName::Collection);
}

void UIManager::ToggleStore() {
    Toggle(TabName::Store);
    // The toggle may just have closed the store, so the selection is asked again and the bubble
    // goes only if the store is now selected.
    if (SelectedTabName() == TabName::Store && BottomTabs != nullptr) BottomTabs->HideCrateBubble();
}

// Null both for tabs without a pane here (Collection, Store, None) and for a pane that is not set,
// so callers must check.
engine::ui::RectTransform* UIManager::PaneOf(TabName tab) const {
    switch (tab) {
        case TabName::Objects:
            return ObjectStoreUI;
        case TabName::Powers:
            return PowerStoreUI;
        case TabName::Gizmos:
            return GizmoStoreUI;
        default:
            return nullptr;
    }
}

void UIManager::UpdateLowerContentUI() {
    const TabName selected = SelectedTabName();
    // The gizmo collection and the store are full-screen dialogs, open
    // exactly while their tab is selected (the store once it exists).
    if (GizmoCollectionDialog != nullptr) {
        // Show is called only when the state differs, so repeated updates do not show or hide the
        // dialog again.
        const bool show = selected == TabName::Collection;
        if (show != GizmoCollectionDialog->IsShowing()) GizmoCollectionDialog->Show(show);
    }

    // The panes stay active (their lists keep running); the ones not chosen
    // wait out of sight below the screen.
    for (TabName tab : {TabName::Objects, TabName::Powers, TabName::Gizmos})
        if (engine::ui::RectTransform* pane = PaneOf(tab))
            pane->SetAnchoredPosition({0, tab == selected ? 0 : kHiddenPaneY});

    // Opening the lower area pops the pane in; moving between two panes
    // just shows the next one.
    if (!WasShowingBottomStoreUi() && IsShowingBottomStoreUi())
        if (engine::ui::RectTransform* pane = PaneOf(selected)) {
            // Earlier tweens are stopped before the scale is set, or one still running could
            // overwrite the starting scale. OutBack swells slightly past full size before settling
            // at 1.
            engine::Tweens::Kill(*pane);
            pane->SetLocalScale(kPopInScale);
            engine::Tweens::Scale(*pane, {1, 1}, kPopInTime).SetEase(engine::Ease::OutBack);
        }

    // The flag is inverted: the toggle is on while no bottom store tab is selected.
    if (LowerHudTransformToggle != nullptr)
        LowerHudTransformToggle->SetIsToggledOn(!IsShowingBottomStoreUi());
    UpdatePurchaseCountUI();
}

// Only the tabs' content is switched off; the selection and the panes stay as they are.
// OnTabKeyPressed ignores a tab whose content is inactive, so its number key stops working too.
void UIManager::HideBottomTabs() {
    if (BottomTabs == nullptr) return;
    for (BottomTab* tab : BottomTabs->Tabs)
        if (tab->TabContent != nullptr) tab->TabContent->SetActive(false);
}

void UIManager::ShowBottomTabs() {
    if (BottomTabs == nullptr) return;
    for (BottomTab* tab : BottomTabs->Tabs)
        if (tab->TabContent != nullptr) tab->TabContent->SetActive(true);
}

}  // namespace game
