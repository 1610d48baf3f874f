/*
 * Boots the offer lists, keeps the crate section in step with the player's level and the config,
 * and closes the page when it is pulled down far enough. The closing slide and Hide share
 * slidingAway and restPosition, so whichever finishes first puts the page back and the other finds
 * nothing left to do. Hiding also clears the tab selection, but only while the store's own tab
 * holds it.
 */
#include "game/ui/store_dialog.h"

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/store/crate_offer_list.h"
#include "game/store/daily_deal_offer_list.h"
#include "game/store/daily_deals_manager.h"
#include "game/store/merge_coin_offer_list.h"
#include "game/store/time_skip_offer_list.h"
#include "game/ui/ui_manager.h"
#include "game/util/helpers.h"

namespace game {

void StoreDialog::ColdBoot() {
    BaseDialog::ColdBoot();
    if (DailyDealsList != nullptr) DailyDealsList->ColdBoot();
    if (CrateOfferList != nullptr) CrateOfferList->ColdBoot();
    if (MergeCoinOfferList != nullptr) MergeCoinOfferList->ColdBoot();
    if (TimeSkipOfferList != nullptr) TimeSkipOfferList->ColdBoot();
    if (ScrollRect != nullptr)
        ScrollRect->onElasticStretch.AddListener(
            [this](const engine::ui::ElasticStretch& s) { OnElasticStretch(s); });
    if (RefreshOffersButton != nullptr)
        RefreshOffersButton->onClick.AddListener([this] {
            if (game != nullptr && game->DailyDealsManager != nullptr)
                game->DailyDealsManager->OnRefreshOffersButtonClicked();
        });
    if (game != nullptr && game->EventManager != nullptr) {
        game->EventManager->onPlayerLevelChanged.Subscribe(this, &StoreDialog::UpdateCrateBanner);
        game->EventManager->onConfigUpdated.Subscribe(this, &StoreDialog::UpdateCrateBanner);
    }
    // The events only report later changes, so the first state is set here.
    UpdateCrateBanner();
}

void StoreDialog::Show() {
    BaseDialog::Show();
    UpdateCrateBanner();
    if (DailyDealsList != nullptr) DailyDealsList->RefreshStep();
}

void StoreDialog::Hide() {
    // Read before the base class hides the dialog, so that only a call that closes an open store
    // touches the tabs.
    const bool wasShowing = IsShowing();
    BaseDialog::Hide();
    PutBackScrollView();
    if (wasShowing && game != nullptr && game->UIManager != nullptr &&
        game->UIManager->SelectedTabName() == UIManager::TabName::Store)
        game->UIManager->DeselectAllTabs();
}

void StoreDialog::PutBackScrollView() {
    // restPosition is only meaningful during a slide; outside one, moving the page would put it in
    // the wrong place.
    if (!slidingAway || ScrollRect == nullptr) return;
    slidingAway = false;
    // The tween has to stop before the position is set, or it would go on moving the page.
    engine::Tweens::Kill(ScrollRect->transform());
    ScrollRect->transform().SetLocalPosition(restPosition);
}

// Needs game and its Config to be set; UpdateCrateBanner checks both before it asks.
bool StoreDialog::IsShowingCrates() const {
    return game->PlayerLevel() >= game->Config->CrateStoreUnlockLevel;
}

void StoreDialog::UpdateCrateBanner() {
    if (game == nullptr || game->Config == nullptr || game->PlayerData == nullptr) return;
    const bool crates = IsShowingCrates();
    if (CrateOfferList != nullptr) CrateOfferList->gameObject().SetActive(crates);
    if (UnlockAtLevelRoot != nullptr) UnlockAtLevelRoot->SetActive(!crates);
    if (UnlockAtLevelText != nullptr)
        UnlockAtLevelText->text =
            Helpers::LocalizeReplace(Helpers::Localize("store-crate-unlock-at"), "level",
                                     std::to_string(game->Config->CrateStoreUnlockLevel));
}

void StoreDialog::OnElasticStretch(const engine::ui::ElasticStretch& stretch) {
    // Only letting go at the top edge counts: a pull of 59 springs back, one of 60 closes the
    // store.
    if (stretch.edge != engine::ui::ScrollEdge::Top || !stretch.released ||
        stretch.amount < kCloseStretch || ScrollRect == nullptr)
        return;
    FadeOutBackground();
    if (game != nullptr && game->UIManager != nullptr && game->UIManager->BottomTabs != nullptr)
        game->UIManager->BottomTabs->SelectTab(UIManager::TabName::None);
    engine::Transform& view = ScrollRect->transform();
    // During a running slide the current position is already off its rest, so the one saved
    // earlier is kept.
    if (!slidingAway) restPosition = view.localPosition();
    slidingAway = true;
    engine::Tweens::Kill(view);
    engine::Tweens::LocalMoveY(view, restPosition.y - kSlideAwayDistance, kSlideAwaySeconds)
        .OnComplete([this] {
            // Putting the page back first clears slidingAway, so the same call inside Hide does
            // nothing. Hide is skipped if the dialog is no longer showing by then.
            PutBackScrollView();
            if (game != nullptr && game->UIManager != nullptr) game->UIManager->DeselectAllTabs();
            if (IsShowing()) Hide();
        });
}

}  // namespace game
