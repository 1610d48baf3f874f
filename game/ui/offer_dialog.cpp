/*
 * Runs one offer at a time, from Show to OnOfferClosed. Gems and Merge Coins settle within the
 * click: check, deduct, reward, close. A video is handed to the ad agent, whose two callbacks
 * report the reward and the close, and waitingForAd holds back the refreshes until then.
 * Cancelling, lapsing and accepting all end in OnOfferClosed, which empties the offer so that a
 * late accept click finds nothing to act on.
 */
#include "game/ui/offer_dialog.h"

#include <string>

#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ads/video_ad_agent_base.h"
#include "game/analytics/analytics_manager.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"

namespace game {

void OfferDialog::ColdBoot() {
    if (game != nullptr && game->EventManager != nullptr)
        game->EventManager->onVideoAdAvailabilityChanged.Subscribe(
            this, &OfferDialog::OnVideoAvailabilityChanged);
    if (AcceptWithGemsButton != nullptr)
        AcceptWithGemsButton->onClick.AddListener([this] { OnAcceptWithGems(); });
    if (AcceptWithMergeCoinsButton != nullptr)
        AcceptWithMergeCoinsButton->onClick.AddListener([this] { OnAcceptWithMergeCoins(); });
    if (AcceptWithAdButton != nullptr)
        AcceptWithAdButton->onClick.AddListener([this] { OnAcceptWithAd(); });
    if (CancelButton != nullptr) CancelButton->onClick.AddListener([this] { Cancel(); });
    BaseDialog::ColdBoot();
}

void OfferDialog::Show(const Offer& shown) {
    // Stored before the refresh below, since UpdateDialog returns at once when there is no offer.
    offer = shown;
    waitingForAd = false;
    BaseDialog::Show();
    UpdateDialog();
}

void OfferDialog::Update() {
    // A refresh may find the offer lapsed and close it, which must not happen while a video's
    // answer is still due.
    if (!offer || waitingForAd) return;
    // Counted on the global frame number (0, 30, 60 and so on), so the first periodic refresh
    // comes within 30 frames of showing. Show does its own refresh and does not wait for it.
    if (engine::Time::frameCount() % kUpdateFrames == 0) UpdateDialog();
}

bool OfferDialog::OnBack() {
    Cancel();
    return true;
}

int OfferDialog::GemCost() const {
    // No offer and no price function both give 0, which the callers read as "this way is not
    // offered".
    return offer && offer->GemCost ? offer->GemCost() : 0;
}

int OfferDialog::MergeCoinCost() const {
    return offer && offer->MergeCoinCost ? offer->MergeCoinCost() : 0;
}

bool OfferDialog::AllowAdView() const {
    return offer && (!offer->AllowAdView || offer->AllowAdView());
}

bool OfferDialog::CloseIfLapsed() {
    // False also means that there is no offer at all, so callers test the offer themselves before
    // they use it.
    if (!offer || !offer->IsStillValid || offer->IsStillValid()) return false;
    OnOfferClosed(false);
    return true;
}

void OfferDialog::UpdateDialog() {
    // Once CloseIfLapsed returns true the offer has been let go, and its close callback has
    // already run, so nothing below may touch it.
    if (!offer || CloseIfLapsed()) return;
    if (OfferDescription != nullptr) OfferDescription->text = offer->OfferDescription;
    if (AcceptWithAdButton != nullptr) {
        const bool allow = AllowAdView();
        const VideoAdAgentBase* agent =
            game != nullptr && game->AdManager != nullptr ? game->AdManager->VideoAgent() : nullptr;
        // An offer that bars the video hides the button; one that allows it while no ad is ready
        // leaves the button visible but disabled.
        AcceptWithAdButton->gameObject().SetActive(allow);
        AcceptWithAdButton->SetInteractable(allow && agent != nullptr && agent->IsAdAvailable());
    }
    UpdateGemPurchaseButton();
    UpdateMergeCoinsButton();
}

void OfferDialog::UpdateGemPurchaseButton() {
    if (AcceptWithGemsButton == nullptr) return;
    const int cost = GemCost();
    AcceptWithGemsButton->gameObject().SetActive(cost > 0);
    if (GemButtonText != nullptr) GemButtonText->text = std::to_string(cost);
    // At a cost of 50, a player with 49 Gems sees the button disabled and one with 50 can press
    // it.
    AcceptWithGemsButton->SetInteractable(cost > 0 && game->Gems() >= cost);
}

void OfferDialog::UpdateMergeCoinsButton() {
    if (AcceptWithMergeCoinsButton == nullptr) return;
    const int cost = MergeCoinCost();
    AcceptWithMergeCoinsButton->gameObject().SetActive(cost > 0);
    if (MergeCoinButtonText != nullptr) MergeCoinButtonText->text = std::to_string(cost);
    AcceptWithMergeCoinsButton->SetInteractable(cost > 0 && game->MergeCoins() >= cost);
}

void OfferDialog::OnAcceptWithGems() {
    if (!offer || CloseIfLapsed()) return;
    // The price is asked again: it may have fallen since the dialog last looked.
    const int cost = GemCost();
    // A refused click redraws the dialog, because the button that let it through was showing an
    // outdated price or balance.
    if (cost <= 0 || game->Gems() < cost) {
        UpdateDialog();
        return;
    }
    // Logged while the offer is still held, as its placement is part of the event and
    // OnOfferClosed lets it go.
    if (game->AnalyticsManager != nullptr)
        game->AnalyticsManager->LogEvent(
            "GemSpent",
            {{"gem_amount", cost}, {"purchase_type", "skip_ad_" + EnumName(offer->AdPlacement)}});
    game->SetGems(game->Gems() - cost);
    OnOfferRewarded(true);
    OnOfferClosed(true);
}

void OfferDialog::OnAcceptWithMergeCoins() {
    if (!offer || CloseIfLapsed()) return;
    const int cost = MergeCoinCost();
    if (cost <= 0 || game->MergeCoins() < cost) {
        UpdateDialog();
        return;
    }
    // Payment comes first, then the reward, then the close. OnOfferRewarded reads the offer that
    // OnOfferClosed empties, so swapping those two would lose the reward.
    game->SetMergeCoins(game->MergeCoins() - cost);
    OnOfferRewarded(true);
    OnOfferClosed(true);
}

void OfferDialog::OnAcceptWithAd() {
    if (!offer || CloseIfLapsed() || !AllowAdView()) return;
    VideoAdAgentBase* agent =
        game != nullptr && game->AdManager != nullptr ? game->AdManager->VideoAgent() : nullptr;
    if (agent == nullptr || !agent->IsAdAvailable()) return;
    // Set before ShowAd, so that an agent answering within the call has its close clear the flag
    // for good, instead of the flag being raised afterwards.
    waitingForAd = true;
    agent->ShowAd(
        offer->AdPlacement, [this](bool success) { OnOfferRewarded(success); },
        [this](bool success) { OnOfferClosed(success); });
}

void OfferDialog::Cancel() {
    OnOfferClosed(false);
}

void OfferDialog::OnOfferRewarded(bool success) {
    if (offer && offer->OnRewardedCallback) offer->OnRewardedCallback(success);
}

void OfferDialog::OnOfferClosed(bool success) {
    // The offer is let go first: its close may open the dialog on a new one.
    std::optional<Offer> closed = std::move(offer);
    // Moving out of an optional leaves it engaged with a moved-from value. Without the reset,
    // every later test of the offer would still pass.
    offer.reset();
    waitingForAd = false;
    Hide();
    // Called last, because a Hide after it would close the dialog that the callback may just have
    // opened again.
    if (closed && closed->OnClosedCallback) closed->OnClosedCallback(success);
}

void OfferDialog::OnVideoAvailabilityChanged() {
    if (offer && IsShowing() && !waitingForAd) UpdateDialog();
}

}  // namespace game
