#include "apps/mergeverse-sim/player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/idle_income_dialog.h"
#include "game/economy/income_tracker.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/ui/bonus_income_dialog.h"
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

}  // namespace

bool Hands::Frames(int n) {
    for (int i = 0; i < n; ++i)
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

namespace {

// Plays whenever it can: claims, zaps, unlocks, buys and drags at every
// decision. It saves up instead of buying when the next unlock is close.
class EngagedPlayer : public Strategy {
public:
    /// An unlock this close (seconds of income) is worth more than a copy now.
    static constexpr double kSaveForUnlockSeconds = 20;

    explicit EngagedPlayer(bool drags) : drags_(drags) {}
    void SessionStart(Hands& hands) override { hands.ClaimIdleIncome(); }
    void Decide(Hands& hands) override {
        hands.ClaimIdleIncome();
        hands.CollectFreeBonus();
        hands.ZapAndPromote();
        hands.TakeRegenesisWhenItPays();
        if (!hands.UnlockNext() && hands.SecondsToNextUnlock() > kSaveForUnlockSeconds)
            hands.BuyBestIncomePerEnergy();
        hands.PlaceOrUpgradeGizmos();
        hands.FirePowers();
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
