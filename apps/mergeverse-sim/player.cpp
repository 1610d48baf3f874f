#include "apps/mergeverse-sim/player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/core/resource_type.h"
#include "game/economy/idle_income_dialog.h"
#include "game/economy/income_tracker.h"
#include "game/economy/power_list_item.h"
#include "game/economy/power_manager.h"
#include "game/economy/prestige_manager.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_collection_dialog.h"
#include "game/gizmos/gizmo_collection_list_item.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/store/crate_manager.h"
#include "game/store/crate_offer_list.h"
#include "game/store/crate_sequence_controller.h"
#include "game/store/daily_deal_offer_list.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/store/store_list_item_base.h"
#include "game/ui/bonus_income_dialog.h"
#include "game/ui/level_up_dialog.h"
#include "game/ui/prestige_dialog.h"
#include "game/ui/store_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/drag_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "platform/backend.h"

namespace sim {

using ItemState = game::ObjectStoreListItemState;
using PointerType = platform::PlatformEvent::Type;

namespace {

// Frames of one drag: the finger comes down, travels, rests on the partner
// so that the drop throws nothing, and lifts.
constexpr int kDragTravelFrames = 12;
constexpr int kDragRestFrames = 3;
// How far around its centre a finger touches (the drag manager's pick radius).
constexpr float kFingerRadius = 20;
// Frames between two taps on a crate opening: a hurried finger.
constexpr int kCrateTapFrames = 6;
// The longest a Regenesis sequence or a crate opening may take before the
// player gives up waiting (seconds of play); both take a few seconds.
constexpr double kSequenceGiveUpSeconds = 60;
// A new gizmo goes as near the frame's centre as it can while keeping this
// far from the others (gizmo units); in a crowded frame, as far as it can.
constexpr float kGizmoSpacing = 300;
// Spots tried across the placement frame, per side.
constexpr int kGizmoSpotsPerSide = 9;

// Whether a finger at `canvas` would land on the HUD, the store or a dialog
// rather than on the universe: a press there belongs to a button, and its
// release would tap it.
bool UiUnderFinger(engine::Vec2 canvas) {
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (events == nullptr) return false;
    if (events->RaycastObject(canvas) != nullptr) return true;
    for (int i = 0; i < 8; ++i) {
        const float angle = 2 * engine::kPi * static_cast<float>(i) / 8;
        if (events->RaycastObject(canvas + engine::Vec2{std::cos(angle), std::sin(angle)} *
                                               kFingerRadius) != nullptr)
            return true;
    }
    return false;
}

// Puts a new gizmo down where a player would: inside the frame, near its
// centre, and clear of the gizmos already placed. The first spot wins a tie,
// so the same universe gives the same spot.
void PutDownAtFreeSpot(const game::GizmoManager& gizmos, game::Gizmo& gizmo) {
    gizmo.CalculateDragBounds();
    const engine::Vec2 centre = gizmo.dragBounds.center;
    const engine::Vec2 reach{std::max(gizmo.dragBounds.extents.x, 0.0f),
                             std::max(gizmo.dragBounds.extents.y, 0.0f)};
    engine::Vec2 best = centre;
    float bestClearance = -1;
    float bestFromCentre = 0;
    for (int i = 0; i < kGizmoSpotsPerSide; ++i) {
        for (int j = 0; j < kGizmoSpotsPerSide; ++j) {
            const float fx = static_cast<float>(i) / (kGizmoSpotsPerSide - 1) * 2 - 1;
            const float fy = static_cast<float>(j) / (kGizmoSpotsPerSide - 1) * 2 - 1;
            const engine::Vec2 spot{centre.x + fx * reach.x, centre.y + fy * reach.y};
            float clearance = kGizmoSpacing;
            for (const game::Gizmo* other : gizmos.AllGizmos)
                if (other != &gizmo)
                    clearance = std::min(clearance, (spot - other->RelativePosition()).Length());
            const float fromCentre = (spot - centre).Length();
            if (clearance > bestClearance ||
                (clearance == bestClearance && fromCentre < bestFromCentre)) {
                best = spot;
                bestClearance = clearance;
                bestFromCentre = fromCentre;
            }
        }
    }
    gizmo.SetRelativePosition(best);
    gizmo.ConstrainToBounds();
}

}  // namespace

bool Hands::Frames(int n) {
    for (int i = 0; i < n; ++i)
        if (!frame_()) return false;
    return true;
}

bool Hands::FramesUntil(const std::function<bool()>& done, double seconds) {
    const auto limit = static_cast<long long>(seconds * 60);
    for (long long i = 0; i < limit && !done(); ++i)
        if (!frame_()) return false;
    return true;
}

bool Hands::ClaimIdleIncome() {
    game::IdleIncomeDialog* dialog =
        game_.UIManager != nullptr ? game_.UIManager->IdleIncomeDialog : nullptr;
    if (dialog == nullptr || !dialog->IsShowing()) return false;
    dialog->Claim1x();
    ++counts_.idleClaims;
    return true;
}

bool Hands::CollectFreeBonus() {
    game::BonusIncomeDialog* dialog =
        game_.UIManager != nullptr ? game_.UIManager->BonusIncomeDialog : nullptr;
    if (dialog == nullptr || dialog->GemCost() != 0 || !dialog->CanAffordWithGems()) return false;
    dialog->OnGemPurchaseButtonClicked();
    ++counts_.bonusClaims;
    return true;
}

int Hands::ZapAndPromote() {
    int done = 0;
    // A promotion takes its card out of the list: walk a copy.
    std::vector<game::ObjectStoreListItem*> cards = game_.ObjectStoreManager->StoreListItems;
    for (game::ObjectStoreListItem* card : cards) {
        if (card == nullptr || card->StoreItemData == nullptr) continue;
        if (card->State() == ItemState::ReadyToZap && card->CanBeZapped()) {
            card->OnClick();
            ++counts_.zaps;
            ++done;
        } else if (card->State() == ItemState::ReadyToPromote && !card->IsAnimatingPromotion()) {
            card->OnClick();
            ++counts_.promotions;
            ++done;
        }
    }
    return done;
}

bool Hands::UnlockNext() {
    for (game::ObjectStoreListItem* card : game_.ObjectStoreManager->StoreListItems) {
        if (card == nullptr || card->StoreItemData == nullptr) continue;
        if (card->State() != ItemState::Locked || !card->IsUnlockable()) continue;
        // What the unlock button does (the first unlock's sits in the info dialog).
        card->PurchaseNewObjectUnlock();
        ++counts_.unlocks;
        return true;
    }
    return false;
}

double Hands::SecondsToNextUnlock() const {
    constexpr double kNever = 86400;
    for (game::ObjectStoreListItem* card : game_.ObjectStoreManager->StoreListItems) {
        if (card == nullptr || card->StoreItemData == nullptr) continue;
        if (card->State() != ItemState::Locked) continue;
        const double missing = card->ObjectConfig.UnlockCost - game_.Energy();
        if (missing <= 0) return 0;
        const double rate = game_.IncomeTracker->RealtimeIncomeTracker.MovingAverage();
        return rate > 0 ? std::min(kNever, missing / rate) : kNever;
    }
    return kNever;
}

bool Hands::BuyBestIncomePerEnergy() {
    game::ObjectStoreListItem* best = nullptr;
    double bestValue = 0;
    for (game::ObjectStoreListItem* card : game_.ObjectStoreManager->StoreListItems) {
        if (card == nullptr || card->StoreItemData == nullptr) continue;
        if (card->State() != ItemState::Normal || !card->IsAffordable()) continue;
        int32_t count = 0;
        const double cost = card->GetObjectCost(&count);
        if (count <= 0 || cost <= 0) continue;
        // A copy's income: Energy per bounce times how fast it reaches the
        // walls, which goes with its speed (every kind shares the divisor).
        const game::ObjectConfig& c = card->ObjectConfig;
        const double value = c.IncomeValue * c.Speed * count / cost;
        if (value > bestValue) {
            bestValue = value;
            best = card;
        }
    }
    if (best == nullptr) return false;
    best->OnClick();
    ++counts_.purchases;
    return true;
}

void Hands::Pointer(int type, engine::Vec2 canvas) {
    engine::Vec2 pixels = engine::Screen::CanvasToScreen(canvas);
    platform::PlatformEvent e{static_cast<PointerType>(type)};
    e.x = pixels.x;
    e.y = pixels.y;
    engine_.QueueEvent(e);
}

bool Hands::Drag(game::MergeableObject& mover, game::MergeableObject& target) {
    engine::Ref<game::MergeableObject> held = &mover;
    engine::Ref<game::MergeableObject> partner = &target;
    const engine::Vec2 from = mover.transform().position();
    const engine::Vec2 offset = mover.DragPositionOffset();
    Pointer(static_cast<int>(PointerType::PointerDown), from);
    if (!Frames(1)) return false;
    if (!game_.DragManager->IsDragging()) {
        Pointer(static_cast<int>(PointerType::PointerUp), from);
        ++counts_.missedDrags;
        return Frames(1);
    }
    engine::Vec2 to = from;
    for (int i = 1; i <= kDragTravelFrames + kDragRestFrames; ++i) {
        // The partner moves: aim at where it is now, so that the held
        // object (kept its offset above the finger) lands on it.
        if (game::MergeableObject* p = partner.Get()) to = p->transform().position() - offset;
        const float t = std::min(1.0f, static_cast<float>(i) / kDragTravelFrames);
        Pointer(static_cast<int>(PointerType::PointerMove),
                engine::Vec2::LerpUnclamped(from - offset, to, t));
        if (!Frames(1)) return false;
        if (!held) break;  // it merged on the way
    }
    Pointer(static_cast<int>(PointerType::PointerUp), to);
    ++counts_.drags;
    return Frames(1);
}

bool Hands::DragToPartner() {
    const int32_t highest = game_.PlayerData->HighestCurrentObjectIdUnlocked;
    game::MergeableObjectManager& objects = *game_.MergeableObjectManager;
    for (int32_t kind = game_.PlayerData->StartingObjectIdAfterPrestige; kind < highest; ++kind) {
        std::vector<game::MergeableObject*> all = objects.GetMergeableObjectsInUniverse(kind);
        std::vector<game::MergeableObject*> ready;
        for (game::MergeableObject* o : all)
            if (o->IsDraggable() && o->IsMergeable() && !o->ShouldAutoMerge()) ready.push_back(o);
        if (ready.size() < 2) continue;
        // The partner: a member of the biggest group still short of a
        // merge, else any object; the mover: the nearest lone one the finger
        // can reach.
        game::MergeableObject* target = nullptr;
        size_t targetSize = 0;
        for (game::MergeableObject* o : ready) {
            const size_t size = o->GroupedObjects ? o->GroupedObjects->size() : 1;
            if (target == nullptr || size > targetSize) {
                target = o;
                targetSize = size;
            }
        }
        if (target == nullptr) continue;
        std::vector<std::pair<float, game::MergeableObject*>> movers;
        for (game::MergeableObject* o : ready) {
            if (o == target) continue;
            const size_t size = o->GroupedObjects ? o->GroupedObjects->size() : 1;
            if (size > 1) continue;
            if (target->GroupedObjects &&
                std::find(target->GroupedObjects->begin(), target->GroupedObjects->end(), o) !=
                    target->GroupedObjects->end())
                continue;
            const float d =
                (o->transform().position() - target->transform().position()).SqrLength();
            movers.emplace_back(d, o);
        }
        std::sort(movers.begin(), movers.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        // Asking the UI is the dear part: only until one is in reach.
        game::MergeableObject* mover = nullptr;
        for (const auto& [d, o] : movers) {
            if (UiUnderFinger(o->transform().position())) continue;
            mover = o;
            break;
        }
        if (mover == nullptr) continue;
        Drag(*mover, *target);
        return true;
    }
    return false;
}

bool Hands::UpgradeGizmos() {
    game::GizmoCollectionDialog* cards =
        game_.UIManager != nullptr ? game_.UIManager->GizmoCollectionDialog : nullptr;
    if (cards == nullptr) return false;
    bool upgraded = false;
    for (game::GizmoCollectionListItem* item : cards->GizmoCollectionListItems) {
        // One kind may go up several levels when its cards allow.
        while (item != nullptr && !item->IsLocked() && item->CanUpgrade()) {
            item->OnUpgradeButtonClicked();
            ++counts_.gizmoUpgrades;
            upgraded = true;
        }
    }
    return upgraded;
}

bool Hands::BuyGizmo() {
    game::GizmoManager& gizmos = *game_.GizmoManager;
    game::GizmoType best = game::GizmoType::Null;
    bool bestPlaced = true;
    int32_t bestCost = 0;
    for (const game::GizmoConfig& config : game_.Config->GizmoConfigList) {
        const game::GizmoType type = config.GizmoType;
        if (!gizmos.CanCreateGizmo(type) || !gizmos.GetPurchaseRefusal(type).empty()) continue;
        const bool placed = !gizmos.GetGizmosInUniverse(type).empty();
        const int32_t cost = gizmos.GetGizmoCost(type);
        if (best == game::GizmoType::Null || (bestPlaced && !placed) ||
            (placed == bestPlaced && cost < bestCost)) {
            best = type;
            bestPlaced = placed;
            bestCost = cost;
        }
    }
    if (best == game::GizmoType::Null) return false;
    game::Gizmo* gizmo = gizmos.PurchaseGizmo(best);
    if (gizmo == nullptr) return false;
    PutDownAtFreeSpot(gizmos, *gizmo);
    ++counts_.gizmosBought;
    return true;
}

bool Hands::PlaceOrUpgradeGizmos() {
    if (game_.GizmoManager == nullptr || game_.GizmoCollectionManager == nullptr) return false;
    const bool upgraded = UpgradeGizmos();
    return BuyGizmo() || upgraded;
}

int Hands::FirePowers() {
    if (game_.PowerManager == nullptr) return 0;
    int tapped = 0;
    for (game::PowerListItem* slot : game_.PowerManager->PowerListItems) {
        if (slot == nullptr) continue;
        if (slot->State() == game::PowerState::Ready) {
            slot->OnClick();
            ++counts_.powersFired;
            ++tapped;
        } else if (slot->State() == game::PowerState::Cooling && slot->GetOfferGemCost() == 0) {
            slot->OnClick();  // the use button pays the skip
            ++counts_.powerSkips;
            ++tapped;
        }
    }
    return tapped;
}

bool Hands::TapThroughCrate() {
    game::CrateSequenceController* crate =
        game_.CrateManager != nullptr ? game_.CrateManager->CrateSequenceController : nullptr;
    using CrateState = game::CrateSequenceControllerState;
    if (crate == nullptr || crate->State() == CrateState::Inactive) return false;
    const auto limit = static_cast<long long>(kSequenceGiveUpSeconds * 60 / kCrateTapFrames);
    for (long long i = 0; i < limit && crate->State() != CrateState::Inactive; ++i) {
        crate->OnClick();
        if (!Frames(kCrateTapFrames)) return true;
    }
    ++counts_.cratesOpened;
    return true;
}

bool Hands::AcceptLevelUp() {
    game::LevelUpDialog* dialog =
        game_.UIManager != nullptr ? game_.UIManager->LevelUpDialog : nullptr;
    if (dialog == nullptr || !dialog->IsShowing()) return false;
    dialog->Accept();
    ++counts_.levelUps;
    if (Frames(1)) TapThroughCrate();
    return true;
}

bool Hands::TakeRegenesisWhenItPays() {
    game::PrestigeManager* prestige = game_.PrestigeManager;
    game::PrestigeDialog* dialog =
        game_.UIManager != nullptr ? game_.UIManager->PrestigeDialog : nullptr;
    if (prestige == nullptr || dialog == nullptr || !prestige->CanPrestige()) return false;
    // The HUD's Regenesis button opens the dialog; its button starts the sequence.
    dialog->Show();
    if (!Frames(1)) return true;
    dialog->OnClick();
    if (!prestige->IsPrestiging) {
        dialog->Hide();
        return false;
    }
    ++counts_.regenesis;
    if (!FramesUntil([prestige] { return !prestige->IsPrestiging; }, kSequenceGiveUpSeconds))
        return true;
    game::LevelUpDialog* levelUp = game_.UIManager->LevelUpDialog;
    if (!FramesUntil([levelUp] { return levelUp == nullptr || levelUp->IsShowing(); }, 1))
        return true;
    AcceptLevelUp();
    return true;
}

int Hands::TakeFreeCrates() {
    game::StoreDialog* store = game_.UIManager != nullptr ? game_.UIManager->StoreDialog : nullptr;
    if (store == nullptr) return 0;
    std::vector<game::StoreListItemBase*> offers;
    auto freeCratesOf = [&offers](const game::BaseListController* list) {
        if (list == nullptr) return;
        for (game::StoreListItemBase* item : list->ListItems)
            if (item != nullptr && item->StoreConfig.RewardType == game::ResourceType::FreeCrate &&
                item->StoreConfig.CostType == game::ResourceType::FreeResource &&
                item->IsAvailable())
                offers.push_back(item);
    };
    freeCratesOf(store->DailyDealsList);
    // The crate row is on the page only from the level that sells crates.
    if (store->IsShowingCrates()) freeCratesOf(store->CrateOfferList);
    int taken = 0;
    for (game::StoreListItemBase* offer : offers) {
        if (!offer->IsAvailable()) continue;
        offer->OnClick();
        ++counts_.freeCrates;
        ++taken;
        if (!Frames(1)) break;
        TapThroughCrate();
    }
    return taken;
}

namespace {

// Plays whenever it can: claims, zaps, takes the Regenesis, unlocks, buys,
// places and upgrades gizmos, fires powers, takes free crates and drags at
// every decision. It saves up instead of buying when the next unlock is close.
class EngagedPlayer : public Strategy {
public:
    /// An unlock this close (seconds of income) is worth more than a copy now.
    static constexpr double kSaveForUnlockSeconds = 20;

    explicit EngagedPlayer(bool drags) : drags_(drags) {}
    void SessionStart(Hands& hands) override { hands.ClaimIdleIncome(); }
    void Decide(Hands& hands) override {
        hands.ClaimIdleIncome();
        hands.CollectFreeBonus();
        hands.AcceptLevelUp();
        hands.TapThroughCrate();
        hands.ZapAndPromote();
        hands.TakeRegenesisWhenItPays();
        if (!hands.UnlockNext() && hands.SecondsToNextUnlock() > kSaveForUnlockSeconds)
            hands.BuyBestIncomePerEnergy();
        hands.PlaceOrUpgradeGizmos();
        hands.FirePowers();
        hands.TakeFreeCrates();
        if (drags_) hands.DragToPartner();
    }

private:
    bool drags_;
};

// Opens the game, claims what waits, spends it all once, and leaves the
// game running untouched for the rest of the session.
class IdlePlayer : public Strategy {
public:
    void SessionStart(Hands& hands) override {
        hands.ClaimIdleIncome();
        hands.CollectFreeBonus();
        hands.ZapAndPromote();
        while (hands.UnlockNext() || hands.BuyBestIncomePerEnergy()) {
        }
    }
    void Decide(Hands& hands) override { hands.ClaimIdleIncome(); }
};

}  // namespace

const std::vector<std::string>& StrategyNames() {
    static const std::vector<std::string> names{"engaged", "idle", "nodrag"};
    return names;
}

std::unique_ptr<Strategy> MakeStrategy(const std::string& name) {
    if (name == "engaged") return std::make_unique<EngagedPlayer>(true);
    if (name == "nodrag") return std::make_unique<EngagedPlayer>(false);
    if (name == "idle") return std::make_unique<IdlePlayer>();
    return nullptr;
}

}  // namespace sim
