#pragma once
// The daily deals' clock: a check every two seconds of game time replaces
// the deals once their period is over (the list does it too, every frame
// while the store shows), skipped game time moves the refresh by as much so
// that a time skip brings it no closer, and the store's refresh button buys
// new deals at once.

#include <vector>

#include "engine/routine.h"
#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {

class DailyDealOfferList;

class DailyDealsManager : public BaseManager {
public:
    /// Seconds of game time between two refresh checks.
    static constexpr float kCheckSeconds = 2;
    /// The paid refresh's prices.
    static constexpr int kRefreshGemCost = 10;
    static constexpr int kRefreshMergeCoinCost = 500;

    /// The store's list of deals (set with the scene, may be null).
    game::DailyDealOfferList* DailyDealOfferList = nullptr;
    /// The saved game's own list (handed over at resume step 7).
    std::vector<DailyDealStateData>* DealStates = nullptr;

    /// Every resume; the first starts the refresh check.
    void Initialize();
    /// Moves the next refresh `seconds` later (skipped game time leaves the wait unchanged).
    void AddTimeUntilRefresh(float seconds);
    /// The refresh button: new deals for Gems or Merge Coins, through the offer dialog.
    void OnRefreshOffersButtonClicked();
    /// Paid: six new deals and a new period from now, saved at once.
    void OnOfferRewarded(bool success);

protected:
    void ColdBoot() override;

private:
    engine::Routine CheckRoutine();
};

}  // namespace game
