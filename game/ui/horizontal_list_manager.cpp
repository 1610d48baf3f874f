/*
 * Puts a lower store list away when it is pulled down or the universe is dragged down. Both ways
 * end in SwipeDownHide, which acts only while this list's tab is selected, slides the view out and
 * deselects the tabs when the slide completes. AddSwipeEvents must run first for either gesture to
 * be heard.
 */
#include "game/ui/horizontal_list_manager.h"

#include "engine/tween/tweens.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_transform_toggle.h"

namespace game {

void HorizontalListManager::AddSwipeEvents() {
    if (ScrollRect != nullptr)
        ScrollRect->onElasticStretch.AddListener(
            [this](const engine::ui::ElasticStretch& s) { OnElasticStretch(s); });
    game->EventManager->onUniverseLowerDragThresholdReached.Subscribe(
        this, &HorizontalListManager::SwipeDownHide);
}

void HorizontalListManager::OnElasticStretch(const engine::ui::ElasticStretch& stretch) {
    if (stretch.edge == engine::ui::ScrollEdge::Top && stretch.released &&
        stretch.amount >= kSwipeDownStretch)
        SwipeDownHide();
}

bool HorizontalListManager::IsSelected() const {
    // Without the check for None, a list with no tab set would count as selected whenever no tab
    // is.
    return TabName != BottomTabs::TabName::None && game->UIManager->SelectedTabName() == TabName;
}

engine::Tween HorizontalListManager::SlideDown() {
    UIManager& ui = *game->UIManager;
    if (ui.LowerHudTransformToggle != nullptr) ui.LowerHudTransformToggle->SetIsToggledOn(true);
    engine::Transform& view = ScrollRect->transform();
    // Recorded only once, because a later slide may start with the view already displaced. The
    // target is measured from this place, so repeated slides do not sink further.
    if (!hasRestPosition) {
        restPosition = view.localPosition();
        hasRestPosition = true;
    }
    engine::Tweens::Kill(view);
    return engine::Tweens::LocalMoveY(view, restPosition.y + kSwipeDownY, kSwipeDownTime);
}

void HorizontalListManager::SwipeDown() {
    // Unlike SwipeDownHide, this leaves the tab selected and the view in its lowered place.
    if (IsSelected() && ScrollRect != nullptr) SlideDown();
}

void HorizontalListManager::SwipeDownHide() {
    if (!IsSelected() || ScrollRect == nullptr) return;
    UIManager* ui = game->UIManager;
    engine::Transform* view = &ScrollRect->transform();
    engine::Tween slide = SlideDown();
    const engine::Vec2 rest = restPosition;
    slide.OnComplete([ui, view, rest] {
        // The tabs are deselected before the view moves back, so the list is not seen jumping up
        // again.
        ui->DeselectAllTabs();
        view->SetLocalPosition(rest);
    });
    // The bar answers the finger at once; the pane follows when the slide ends.
    if (ui->BottomTabs != nullptr) ui->BottomTabs->SelectTab(game::BottomTabs::TabName::None);
}

}  // namespace game
