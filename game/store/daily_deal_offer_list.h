#pragma once
// The daily deals, the store's top row: six offers drawn from the deal rows
// of the configuration (the free crate always first), each bought at most
// once, all replaced together when the refresh period ends on trusted time.
// The deals are the saved game's own list, so a restart shows the same ones,
// the bought ones still marked.

#include <optional>
#include <string>
#include <vector>

#include "game/store/base_list_controller.h"
#include "game/store/store_random.h"

namespace engine::ui {
class Text;
}

namespace game {

class DailyDealOfferList : public BaseListController {
public:
    /// How many deals are on offer at once.
    static constexpr int kDealCount = 6;
    /// Draws of the lottery before a group's limit gives way.
    static constexpr int kMaxGroupDraws = 500;

    /// "New Deals In: 5:59:59" (set with the scene, may be null).
    engine::ui::Text* RefreshTimerText = nullptr;

    void ColdBoot() override;
    void CreateListItems() override;
    /// A new period from now, six new deals; raises onDailyDealsReset.
    void ResetDailyDeals();
    /// Seconds of trusted game time until the deals are replaced.
    double GetTimeUntilRefresh() const;
    /// Replaces the deals once their period is over, and shows the time left.
    void RefreshStep();
    /// Every frame while the store shows.
    void Update() override;

    /// The saved deals (empty without a loaded game).
    std::vector<DailyDealStateData>& DealStates() const;

    /// The first free-crate row, rolled; nullopt (logged) without one.
    std::optional<DailyDealStateData> GetFreeCrateStateData() const;
    DailyDealStateData GetDailyDealStateDataFromDailyDealConfig(
        const DailyDealConfig& config) const;
    DailyDealStateData GetDailyDealStateDataFromLottery() const;
    /// A lottery row whose group is not yet full among the deals on offer.
    const DailyDealConfig& GetDailyDealConfigLimitedByGroupMax() const;
    const DailyDealConfig& GetDailyDealConfigFromLottery() const;
    int GetActiveInstanceCount(const std::string& groupId) const;
    /// The item for a deal of that reward, or null (logged).
    StoreListItemBase* InstantiateListItem(const DailyDealStateData& deal);
    /// Daily-deal items of the free crate that can be taken now.
    int AvailableFreeCrateCount() const;

    /// The deals' draws (seeded at the cold boot).
    mutable StoreRandom Random;

private:
    void OnBalanceChanged() { UpdateListItems(); }
};

}  // namespace game
