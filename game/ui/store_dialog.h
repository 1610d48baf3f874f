#pragma once
// The store tab: one scrolling page of offer lists, the daily deals on top,
// then the crates (from the level that unlocks them; a banner names it
// before), the Merge Coin offers and the time skips. Pulled down past its
// top the store closes.

#include "engine/math.h"
#include "game/ui/base_dialog.h"

namespace engine::ui {
class Button;
class ScrollRect;
class Text;
struct ElasticStretch;
}  // namespace engine::ui

namespace game {

class CrateOfferList;
class DailyDealOfferList;
class MergeCoinOfferList;
class TimeSkipOfferList;

class StoreDialog : public BaseDialog {
public:
    /// How far past its top the page is pulled before letting go closes it.
    static constexpr float kCloseStretch = 60;

    // Set with the scene (any may be null).
    game::DailyDealOfferList* DailyDealsList = nullptr;
    game::CrateOfferList* CrateOfferList = nullptr;
    game::TimeSkipOfferList* TimeSkipOfferList = nullptr;
    game::MergeCoinOfferList* MergeCoinOfferList = nullptr;
    engine::ui::ScrollRect* ScrollRect = nullptr;
    engine::GameObject* UnlockAtLevelRoot = nullptr;
    engine::ui::Text* UnlockAtLevelText = nullptr;
    /// New deals for a price (the offer dialog asks how to pay).
    engine::ui::Button* RefreshOffersButton = nullptr;

    void ColdBoot() override;
    /// Shows the store and replaces the deals if their time is up.
    void Show() override;
    using BaseDialog::Show;
    /// Closing the store takes its tab out of the selection too.
    void Hide() override;
    void UpdateCrateBanner();
    /// The crates are for sale from CrateStoreUnlockLevel on.
    bool IsShowingCrates() const;
    void OnElasticStretch(const engine::ui::ElasticStretch& stretch);

    /// The page's slide off the screen when it is pulled down to close.
    static constexpr float kSlideAwayDistance = 1500;
    static constexpr float kSlideAwaySeconds = 0.2f;

private:
    /// The page back where it rests, after (or instead of) its slide away.
    void PutBackScrollView();

    bool slidingAway = false;
    engine::Vec2 restPosition{};
};

}  // namespace game
