#pragma once
// Random offers: now and then a button slides in at the HUD's edge for a
// limited time; tapped, it opens the offer dialog with an offer drawn from
// the offer rows (instant Gems, Merge Coins, Energy, a time skip or an
// auto-merge). Claims are rate-limited across restarts; the button's show
// and hide times are trusted game timestamps in the player's record.

#include <memory>

#include "engine/routine.h"
#include "game/config/config_records.h"
#include "game/core/base_manager.h"
#include "game/store/store_random.h"
#include "game/time/rate_limiter.h"
#include "game/ui/offer_dialog.h"

namespace engine::ui {
class Text;
}

namespace game {

class RandomOfferManager : public BaseManager {
public:
    /// The settings key of the claim limiter's history.
    static constexpr const char* kRateLimiterId = "randomOffers02";
    /// The button's x when in and when out of sight, and the slide's seconds.
    static constexpr float kShownX = 0;
    static constexpr float kHiddenX = 200;
    static constexpr float kSlideSeconds = 0.5f;
    /// Seconds of game time between two looks at the clock.
    static constexpr float kCheckSeconds = 1;

    /// The button's countdown (set with the scene, may be null).
    engine::ui::Text* OfferButtonTimer = nullptr;
    /// The offer the options' test button shows.
    int EditorOfferTestIndex = 0;

    bool CanShowOffer() const;
    void UpdateUI();
    float TimeUntilHideOffer() const;
    float TimeUntilShowOffer() const;
    /// Slides the button in for RandomOfferDuration; `offerIndex` −1 draws the offer.
    void ShowOfferButton(int offerIndex);
    /// Slides it out and schedules the next one.
    void HideOfferButton();
    bool IsShowingOfferButton() const { return isShowingOfferButton; }
    void OnOfferButtonClicked();
    void ShowOfferDialog(int offerIndex);
    /// The HUD's auto-merge button: the auto-merge row's offer.
    void ShowAutoMergeOffer();
    /// The first row rewarding `resourceType`, else 0 (logged).
    int GetOfferIndex(ResourceType resourceType) const;
    /// The dialog's offer for row `index` (the lottery's for −1).
    OfferDialog::Offer GetOffer(int index);
    const OfferConfig& GetOfferConfigFromLottery() const;
    /// Grants the row's reward when paid or watched, counts the claim and saves.
    void OnOfferRewarded(bool isSuccess, const OfferConfig& config);

    const RateLimiter* OfferRateLimiter() const { return offerRateLimiter.get(); }
    /// The offers' draws (seeded at the cold boot).
    mutable StoreRandom Random;

protected:
    void ColdBoot() override;

private:
    engine::Routine CheckRoutine();
    /// Slides the HUD button to `x`.
    void SlideButton(float x);

    bool isShowingOfferButton = false;
    std::unique_ptr<RateLimiter> offerRateLimiter;
    int nextOfferIndex = -1;
};

}  // namespace game
