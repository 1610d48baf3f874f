/*
 * Keeps the row of deals filled and turns each saved record into a list item. RefreshStep compares
 * the saved deadline with trusted time; once it has passed, ResetDailyDeals sets the next one,
 * empties the saved list and has CreateListItems fill it again. New records come from a weighted
 * draw over the configuration rows, repeated while the drawn row's group is full, and their
 * amounts are rolled once and stored. Items hold pointers into the saved vector, so adding or
 * removing records while items exist would leave those pointers dangling.
 */
#include "game/store/daily_deal_offer_list.h"

#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/numbers/number_helper.h"
#include "game/numbers/time_formatter.h"
#include "game/store/daily_deals_manager.h"
#include "game/store/store_list_item_base.h"
#include "game/time/time_manager.h"

namespace game {
namespace {

// A uniform whole number in [min, max], snapped to a multiple of `snap`.
int32_t Roll(StoreRandom& random, int32_t min, int32_t max, int32_t snap) {
    // A reversed range collapses to min, so min 5 and max 0 give 5.
    if (max < min) max = min;
    // The bound passed is max + 1 so that max itself can come up.
    const int32_t amount = random.Range(min, max + 1);
    // Snapping follows the draw: with snap 5 a draw of 23 becomes 25. A snap of 0 or less keeps
    // the draw as it is.
    return snap > 0 ? NumberHelper::RoundToNearestMultiple(amount, snap) : amount;
}

}  // namespace

std::vector<DailyDealStateData>& DailyDealOfferList::DealStates() const {
    // The fallback is shared by all callers and emptied on every call, so nothing pushed into it
    // earlier survives. Otherwise the result refers to the saved list itself, and changes through
    // it are changes to the save.
    static std::vector<DailyDealStateData> none;
    none.clear();
    if (Game == nullptr || Game->DailyDealsManager == nullptr ||
        Game->DailyDealsManager->DealStates == nullptr)
        return none;
    return *Game->DailyDealsManager->DealStates;
}

void DailyDealOfferList::ColdBoot() {
    // Seeding comes before the base boot so that a draw made during that boot already uses the new
    // seed.
    Random.Reseed();
    BaseListController::ColdBoot();
    if (Game == nullptr || Game->EventManager == nullptr) return;
    Game->EventManager->onGemsChanged.Subscribe(this, &DailyDealOfferList::OnBalanceChanged);
    Game->EventManager->onMergeCoinsChanged.Subscribe(this, &DailyDealOfferList::OnBalanceChanged);
}

void DailyDealOfferList::CreateListItems() {
    std::vector<DailyDealStateData>& deals = DealStates();
    // Every record first: the items point into the list, which must not move after.
    for (int slot = static_cast<int>(deals.size()); slot < kDealCount; ++slot) {
        if (slot == 0) {
            if (auto free = GetFreeCrateStateData()) deals.push_back(*free);
        } else {
            deals.push_back(GetDailyDealStateDataFromLottery());
        }
    }
    // The loop goes by reference because InstantiateListItem takes the record's address; a copy
    // would be gone after each pass.
    for (DailyDealStateData& deal : deals) InstantiateListItem(deal);
}

StoreListItemBase* DailyDealOfferList::InstantiateListItem(const DailyDealStateData& deal) {
    StoreItemKind kind{};
    const ResourceType reward = deal.OutputRewardType;
    if (IsCrate(reward)) {
        kind = StoreItemKind::Crate;
    } else if (reward == ResourceType::Gem || reward == ResourceType::MergeCoin) {
        kind = StoreItemKind::Resource;
    } else if (reward == ResourceType::TimeskipSecond) {
        kind = StoreItemKind::TimeSkip;
    } else {
        // The record stays in the saved list and keeps its slot, only without an item.
        engine::Log::Warning("Unhandled DailyDeal Reward ResourceType: " + EnumName(reward));
        return nullptr;
    }
    StoreConfig config;
    config.CostType = deal.InputRewardType;
    config.CostAmount = deal.InputAmount;
    config.RewardType = deal.OutputRewardType;
    config.RewardAmount = deal.OutputAmount;
    config.RewardDescription = deal.Title;
    config.RewardSpriteName = deal.RewardSpriteName;
    // The item gets the record's address, so `deal` must outlive it and never be a temporary. The
    // cast is sound for the elements CreateListItems passes, since their vector is not const.
    return AddListItem(kind, config, true, const_cast<DailyDealStateData*>(&deal));
}

void DailyDealOfferList::ResetDailyDeals() {
    // The new period counts from now, not from the old deadline, so several missed periods cause
    // one reset. With an interval of 100, a deadline of 1000 noticed at 1250 becomes 1350.
    Game->PlayerData->DailyDealRefreshAt =
        Game->TimeManager->TrustedGameTimestamp() + Game->Config->DailyDealsRefreshInterval;
    DealStates().clear();
    ClearListItems();
    CreateListItems();
    // Raised last, so that handlers find the new deals and items in place.
    Game->EventManager->onDailyDealsReset.Raise();
}

double DailyDealOfferList::GetTimeUntilRefresh() const {
    // Negative once the deadline has passed. Nothing is checked for null here; RefreshStep does
    // that for Game and PlayerData before it calls.
    return Game->PlayerData->DailyDealRefreshAt - Game->TimeManager->TrustedGameTimestamp();
}

void DailyDealOfferList::RefreshStep() {
    // Without the saved list a reset would put its deals into the fallback of DealStates, where
    // the next call would erase them.
    if (Game == nullptr || Game->PlayerData == nullptr || Game->DailyDealsManager == nullptr ||
        Game->DailyDealsManager->DealStates == nullptr)
        return;
    // The reset precedes the text, so the label shows the new period instead of a time at or below
    // zero.
    if (GetTimeUntilRefresh() <= 0) ResetDailyDeals();
    if (RefreshTimerText != nullptr)
        RefreshTimerText->text =
            "New Deals In: " + TimeFormatter::FormatDurationHMS(GetTimeUntilRefresh());
}

void DailyDealOfferList::Update() {
    RefreshStep();
}

std::optional<DailyDealStateData> DailyDealOfferList::GetFreeCrateStateData() const {
    for (const DailyDealConfig& row : Game->Config->DailyDealsConfigList)
        if (row.RewardResourceType == ResourceType::FreeCrate)
            return GetDailyDealStateDataFromDailyDealConfig(row);
    engine::Log::Error("Missing FreeCrate definition in DailyDealConfigList.");
    return std::nullopt;
}

DailyDealStateData DailyDealOfferList::GetDailyDealStateDataFromDailyDealConfig(
    const DailyDealConfig& config) const {
    // The rolled amounts and the texts are copied into the record, so a deal on offer keeps its
    // price and reward without looking at its row again.
    DailyDealStateData deal;
    deal.InputRewardType = config.CostResourceType;
    deal.InputAmount = Roll(Random, config.CostMin, config.CostMax, config.CostSnap);
    deal.OutputRewardType = config.RewardResourceType;
    deal.OutputAmount = Roll(Random, config.RewardMin, config.RewardMax, config.RewardSnap);
    deal.GroupId = config.GroupId;
    deal.Title = config.Title;
    deal.RewardSpriteName = config.RewardSpriteName;
    deal.IsCollected = false;
    return deal;
}

DailyDealStateData DailyDealOfferList::GetDailyDealStateDataFromLottery() const {
    return GetDailyDealStateDataFromDailyDealConfig(GetDailyDealConfigLimitedByGroupMax());
}

const DailyDealConfig& DailyDealOfferList::GetDailyDealConfigLimitedByGroupMax() const {
    for (int draw = 1;; ++draw) {
        const DailyDealConfig& row = GetDailyDealConfigFromLottery();
        // With a GroupMax of 2 and two such deals on offer, 2 < 2 fails and another row is drawn.
        // The last permitted draw is taken regardless, which ends the loop even when every group
        // is full.
        if (draw >= kMaxGroupDraws || GetActiveInstanceCount(row.GroupId) < row.GroupMax)
            return row;
    }
}

const DailyDealConfig& DailyDealOfferList::GetDailyDealConfigFromLottery() const {
    const std::vector<DailyDealConfig>& rows = Game->Config->DailyDealsConfigList;
    // Static because the function returns a reference, which must stay valid after the call.
    static const DailyDealConfig none;
    if (rows.empty()) return none;
    // LotteryMax is a running upper bound, so rows must be in ascending order and a row's chance
    // is its distance from the row before. With bounds 10, 30 and 100, a draw of 25 picks the
    // second row, which has 20 chances in 100.
    const float r = Random.Range(0.0f, rows.back().LotteryMax);
    for (const DailyDealConfig& row : rows)
        if (r < row.LotteryMax) return row;
    // Catches a draw that is below no bound, such as one equal to the last.
    return rows.back();
}

int DailyDealOfferList::GetActiveInstanceCount(const std::string& groupId) const {
    int count = 0;
    // Deals already collected count too, so buying one makes no room in its group until the list
    // is replaced.
    for (const DailyDealStateData& deal : DealStates())
        if (deal.GroupId == groupId) ++count;
    return count;
}

int DailyDealOfferList::AvailableFreeCrateCount() const {
    int count = 0;
    for (const StoreListItemBase* item : ListItems)
        if (item->StoreConfig.RewardType == ResourceType::FreeCrate && item->IsAvailable()) ++count;
    return count;
}

}  // namespace game
