/*
 * Drives one store card as a state machine whose current state sits in the store record rather
 * than in the card. Taps arrive through OnClick and per-frame work through Update; both branch on
 * State(), change the player's balances and the record, and move on through SetState, while
 * UpdateDisplay redraws the card from the result. Purchases fill the count until
 * CheckTransitionFromNormalToMaxed starts the charge, and the zap and the promotion follow from
 * there. Initialize has to run before the first UpdateDisplay, because it settles a Default state
 * and saves the title's font size. During a promotion a tween sequence takes over the look of the
 * card until AfterObjectPromoted removes it.
 */
#include "game/store/object_store_list_item.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_manager.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/numbers/double_extension.h"
#include "game/numbers/time_formatter.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/store/object_info_dialog.h"
#include "game/store/object_store_manager.h"
#include "game/time/time_manager.h"
#include "game/ui/offer_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "game/util/helpers.h"

namespace game {
namespace {

using ItemState = ObjectStoreListItemState;

// Hold to buy: repeats start this far apart and speed up to the fast pace
// over the ramp.
constexpr float kHoldFirstDelay = 0.1f;
constexpr float kHoldSpeedUp = 0.07f;
constexpr float kHoldRampSeconds = 6.0f;
// More copies than this at once play the bigger creation sound.
constexpr int32_t kMultiCreateSound = 5;
constexpr float kIconPopTime = 0.3f;
constexpr float kGemFlyTime = 2.0f;
// Where the gem counter sits when the HUD has none yet, canvas units.
constexpr engine::Vec2 kGemCounterFallback{330, 890};
// The promotion: the card rises, its picture turns into the revealed kind,
// then the card leaves to the right.
constexpr float kPromoteRise = 300;
constexpr float kPromoteRiseTime = 0.3f;
constexpr float kPromoteShrinkTime = 0.25f;
constexpr float kPromoteGrowTime = 1.0f;
constexpr float kPromoteLeaveTime = 0.75f;
constexpr float kPromoteCollapseTime = 0.5f;

// A null piece is skipped, so a card template may leave parts unset. The activeSelf test keeps the
// frequent UpdateDisplay calls from switching objects that are already in the wanted state.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

// Takes a component and forwards to its game object. For a GameObject pointer both overloads match
// equally well and the plain function wins, so the forwarding call does not come back here.
template <class C>
void SetActive(C* component, bool active) {
    if (component != nullptr) SetActive(&component->gameObject(), active);
}

void SetText(engine::ui::Text* label, const std::string& text) {
    if (label != nullptr) label->text = text;
}

void SetColor(engine::ui::Text* label, engine::Color color) {
    if (label != nullptr) label->color = color;
}

void SetInteractable(engine::ui::Button* button, bool interactable) {
    if (button != nullptr) button->SetInteractable(interactable);
}

}  // namespace

// The record is the single source of the state. Without a record the card reads as Default, which
// OnClick and UpdateDisplay treat as nothing to do.
ObjectStoreListItemState ObjectStoreListItem::State() const {
    return StoreItemData != nullptr ? StoreItemData->State : ItemState::Default;
}

// State() reads the record, so the record has to hold the new value before the base class enters
// the state; otherwise code run on entry would still see the old one.
void ObjectStoreListItem::SetState(ObjectStoreListItemState value) {
    if (StoreItemData != nullptr) StoreItemData->State = value;
    StateMachine::SetState(value);
}

bool ObjectStoreListItem::IsLocked() const {
    return Game->PlayerData->HighestCurrentObjectIdUnlocked < ObjectConfig.Id;
}

bool ObjectStoreListItem::IsFirstUnlock() const {
    return Game->PlayerData->HighestEverObjectIdUnlocked < ObjectConfig.Id;
}

// Ids follow the chain, so one high-water mark decides the order: with 4 as the highest unlocked
// id, kind 5 passes and kind 6 does not, however much Energy there is. Kinds already unlocked pass
// the id test too, which is why ShouldBePointedAtByArrow pairs this with the Locked state.
bool ObjectStoreListItem::IsUnlockable() const {
    return Game->Energy() >= ObjectConfig.UnlockCost &&
           ObjectConfig.Id <= Game->PlayerData->HighestCurrentObjectIdUnlocked + 1;
}

// The answer depends on HighestEverObjectIdUnlocked, so it changes as soon as that mark moves.
// Read the bonus before advancing the mark, as RewardUnlockBonus does.
int32_t ObjectStoreListItem::GetUnlockGemBonus() const {
    return IsFirstUnlock() ? ObjectConfig.FirstUnlockGemBonus : ObjectConfig.UnlockGemBonus;
}

int32_t ObjectStoreListItem::TotalObjectCount() const {
    return StoreItemData->PurchaseCount + StoreItemData->MergeCount;
}

// Only the kind a later run starts with gets the reduction. If its MaxCount is 10 and the kind
// below has 9, the integer halving gives 4 and the result is 6. Id 0 has no kind below it and
// keeps its full maximum.
int32_t ObjectStoreListItem::MaxedObjectCount() const {
    const int32_t id = ObjectConfig.Id;
    if (id != Game->PlayerData->StartingObjectIdAfterPrestige || id <= 0)
        return ObjectConfig.MaxCount;
    // A later run starts here with copies of the kind below merging up into
    // it, so it needs fewer bought ones.
    const game::ObjectConfig* previous = MergeableObjectManager->GetObjectConfig(id - 1);
    return ObjectConfig.MaxCount - (previous != nullptr ? previous->MaxCount / 2 : 0);
}

bool ObjectStoreListItem::IsMaxedCountReached() const {
    return TotalObjectCount() >= MaxedObjectCount();
}

// Goes negative when merges have carried the total past the maximum; GetObjectCost clamps that to
// zero copies.
int32_t ObjectStoreListItem::GetMaxPossibleUpgradeCount() const {
    return MaxedObjectCount() - StoreItemData->PurchaseCount - StoreItemData->MergeCount;
}

// ZapReadyAt is a point in time, not a countdown, so nothing has to tick for the charge to
// progress and a rebuilt card gets the right remainder at once.
double ObjectStoreListItem::GetZapChargeTimeRemaining() const {
    return StoreItemData->ZapReadyAt - Game->TimeManager->TrustedGameTimestamp();
}

// The starting kind of the run has no predecessor to wait for, and a missing record for the
// previous kind does not block either. UpdateDisplay turns a blocked zap into a disabled button,
// which is what holds back the tap: OnClick itself does not ask again.
bool ObjectStoreListItem::IsZapBlocked() const {
    if (ObjectConfig.Id <= Game->PlayerData->StartingObjectIdAfterPrestige) return false;
    const StoreItemStateData* previous = StoreManager->GetStoreData(ObjectConfig.Id - 1);
    return previous != nullptr && !previous->IsPromoted;
}

bool ObjectStoreListItem::CanBeZapped() const {
    return !IsZapBlocked() && GetZapChargeTimeRemaining() <= 0;
}

bool ObjectStoreListItem::IsAffordable() const {
    return Game->Energy() >= GetObjectCost();
}

// Closed form of a geometric sum, with `to` excluded. For InitialCost 10, CostIncrease 2, from 1
// to 3, it gives 10 / 1 × (8 − 2) = 60, the same as 20 + 40 for copies 1 and 2. It divides by
// CostIncrease − 1, so the config must not use an increase of exactly 1.
double ObjectStoreListItem::GetTotalUpgradeCost(int32_t from, int32_t to) const {
    const double rise = ObjectConfig.CostIncrease;
    return ObjectConfig.InitialCost / (rise - 1) * (std::pow(rise, to) - std::pow(rise, from));
}

double ObjectStoreListItem::GetObjectCost(int32_t* count) const {
    // Only bought copies raise the price. Merged copies count toward the maximum but leave the
    // next price where it was.
    const int32_t bought = StoreItemData->PurchaseCount;
    // A multiplier of 0 stands for "as many as possible"; other values ask for that many copies.
    int32_t n = Game->PlayerData->ObjectBuyMultiplier;
    if (n == 0) {
        // As many copies as the balance pays for: invert the geometric sum.
        const double rise = ObjectConfig.CostIncrease;
        const double energy = Game->Energy();
        // Solves the sum in GetTotalUpgradeCost for its upper end. With InitialCost 10,
        // CostIncrease 2, one copy bought and 60 Energy: 60 / 10 × 1 + 2 = 8, whose base-2
        // logarithm is 3, less the one already bought leaves 2 copies.
        double affordable = std::floor(std::log(energy / ObjectConfig.InitialCost * (rise - 1) +
                                                std::pow(rise, bought)) /
                                       std::log(rise)) -
                            bought;
        // Written as a negated comparison so that a NaN from the logarithm also falls to 1. At
        // least one copy is always priced here, so a player who can afford none still sees what
        // the next one costs. The cap at 1e9 keeps the cast within int32_t.
        n = !(affordable >= 2) ? 1 : static_cast<int32_t>(std::min(affordable, 1e9));
        // The logarithm lands a hair either side of a whole count when the
        // balance is exactly the price of some copies; the price itself says
        // which side is right.
        if (n < 1000000000 && GetTotalUpgradeCost(bought, bought + n + 1) <= energy) {
            ++n;
        } else if (n >= 2 && GetTotalUpgradeCost(bought, bought + n) > energy) {
            --n;
        }
    }
    // Never past the maximum, and never a negative number of copies: merges
    // can carry the count beyond the maximum before the card notices.
    const int32_t c = std::max(0, std::min(n, GetMaxPossibleUpgradeCount()));
    // With a multiplier of 10 and room for 3, both the count and the price are for 3 copies. With
    // no room the price is 0, which IsAffordable accepts; that is why PurchaseObject has its own
    // branch for a zero count.
    if (count != nullptr) *count = c;
    return GetTotalUpgradeCost(bought, bought + c) * StoreManager->GlobalCostMultiplier;
}

engine::Color ObjectStoreListItem::GetSpriteColor() const {
    return IsLocked() ? ObjectConfig.SpriteColor.WithAlpha(0.5f) : ObjectConfig.SpriteColor;
}

bool ObjectStoreListItem::IsFirstInList() const {
    return transform().GetSiblingIndex() == 0;
}

// Maps the card's place to 0 for the first and 1 for the last: index 2 of 5 cards gives 0.5. A
// single card returns early, as count − 1 would be a zero divisor.
float ObjectStoreListItem::ScrollNormalizedX() const {
    const int count = static_cast<int>(StoreManager->StoreListItems.size());
    if (count <= 1) return 0;
    return static_cast<float>(transform().GetSiblingIndex()) / static_cast<float>(count - 1);
}

bool ObjectStoreListItem::ShouldBePointedAtByArrow() const {
    const ItemState s = State();
    return (s == ItemState::Locked && IsUnlockable()) ||
           (s == ItemState::ReadyToZap && CanBeZapped() && IsFirstInList()) ||
           s == ItemState::ReadyToPromote;
}

// The template's font size is saved here because SetTitle may shrink the label later and needs the
// full size to return to. Only a Default state is classified; any other state came with the record
// and is kept, so a charge or a zap in progress is not reset to Normal.
void ObjectStoreListItem::Initialize() {
    TrustedTimeManager = Game->TimeManager;
    if (TitleText != nullptr) titleFontSize = TitleText->fontSize;
    if (State() == ItemState::Default) SetState(IsLocked() ? ItemState::Locked : ItemState::Normal);
    if (ObjectIcon != nullptr)
        ObjectIcon->sprite = MergeableObjectManager->GetSpriteResource(ObjectConfig.SpriteName);
}

void ObjectStoreListItem::ShowObjectInfoDialog() {
    if (ObjectInfoDialog* dialog = Game->UIManager->ObjectInfoDialog) dialog->Show(*this);
}

void ObjectStoreListItem::OnClick() {
    if (StoreItemData == nullptr) return;
    switch (State()) {
        case ItemState::Locked:
            // The first unlock ever goes through the info dialog, which carries the unlock button.
            if (IsFirstUnlock())
                ShowObjectInfoDialog();
            else
                PurchaseNewObjectUnlock();
            return;
        case ItemState::Normal:
            if (IsAffordable()) PurchaseObject();
            return;
        case ItemState::ZapCharging:
            ShowZapSkipOffer();
            return;
        case ItemState::ReadyToZap:
            BeginZapping();
            return;
        // PromoteObject goes first because the animation shows the config it swaps in. It also
        // moves the state to Promoting, so a second tap during the show falls through to the
        // default case.
        case ItemState::ReadyToPromote:
            engine::Audio::PlayCue("on-object-promoted");
            PromoteObject();
            SetInteractable(PurchaseButton, false);
            AnimatePromotion();
            return;
        default:
            return;
    }
}

// Real time is used for the hold, and the first repeat is due 0.1 seconds after the press.
// UpdateHoldToBuy does the buying; this only sets its clock.
void ObjectStoreListItem::OnPointerDown() {
    const float now = engine::Time::realtimeSinceStartup();
    isPointerDown = true;
    pointerDownStartTime = now;
    nextPointerHoldTriggerTime = now + kHoldFirstDelay;
}

void ObjectStoreListItem::OnPointerUp() {
    isPointerDown = false;
}

// Takes the price without checking the balance, so callers test IsAffordable first. Price and
// count are fixed together before the loop, because each added copy raises PurchaseCount and with
// it the next price. The check for the maximum comes before UpdateDisplay so that the last
// purchase already draws the charging card.
void ObjectStoreListItem::PurchaseObject() {
    int32_t count = 0;
    const double cost = GetObjectCost(&count);
    if (count <= 0) {
        // Merges have already filled the kind: nothing left to sell.
        CheckTransitionFromNormalToMaxed();
        UpdateDisplay();
        return;
    }
    Game->SetEnergy(Game->Energy() - cost);
    for (int32_t i = 0; i < count; ++i) {
        StoreItemData->PurchaseCount += 1;
        MergeableObjectManager->CreateNewMergeableObject(ObjectConfig);
    }
    engine::Audio::PlayCue(count > kMultiCreateSound ? "on-object-created-multi"
                                                     : "on-object-created");
    AnimateObjectIcon();
    Game->EventManager->onObjectPurchased.Raise();
    CheckTransitionFromNormalToMaxed();
    UpdateDisplay();
}

// Spends the cost unconditionally; PurchaseNewObjectUnlock is the variant that checks the balance.
// Raising HighestCurrentObjectIdUnlocked first does not disturb the bonus, which depends on the
// mark across runs.
void ObjectStoreListItem::PurchaseUnlock() {
    PlayerPropertiesData& player = *Game->PlayerData;
    engine::Audio::PlayCue("on-unlocked-object");
    Game->SetEnergy(Game->Energy() - ObjectConfig.UnlockCost);
    player.HighestCurrentObjectIdUnlocked = ObjectConfig.Id;
    if (GetUnlockGemBonus() > 0) RewardUnlockBonus();
    UniverseManager& universe = *Game->UniverseManager;
    // Multiplied into the target rather than assigned, so an unlock that comes while an earlier
    // scaling is still running adds to it instead of replacing it.
    universe.RelativeScaleTarget *= ObjectConfig.ScaleRatio;
    universe.SetState(UniverseState::Scaling);
    Game->EventManager->onObjectUnlocked.Raise();
    SetState(ItemState::Normal);
    // Saved after the spending, the gems and the move to Normal, so the save holds the whole
    // unlock and not a part of it.
    Game->PersistenceManager->SaveGame();
    UpdateDisplay();
}

void ObjectStoreListItem::PurchaseNewObjectUnlock() {
    if (Game->Energy() >= ObjectConfig.UnlockCost) PurchaseUnlock();
}

// The flying label is decoration only. The gems are credited in this same call, whether or not the
// label can be made and without waiting for it to land.
void ObjectStoreListItem::RewardUnlockBonus() {
    const int32_t bonus = GetUnlockGemBonus();
    UIManager& ui = *Game->UIManager;
    if (GemBonusText != nullptr && ui.DoodadRoot != nullptr) {
        // A copy of the "+N" label flies to the gem counter.
        engine::Scene& scene = gameObject().scene();
        auto& copy =
            scene.CreateObjectWith<engine::ui::RectTransform>("GemBonusFly", ui.DoodadRoot);
        auto& rect = copy.transformAs<engine::ui::RectTransform>();
        rect.SetSizeDelta(GemBonusText->rectTransform()->sizeDelta());
        rect.SetPosition(GemBonusText->transform().position());
        auto& text = copy.AddComponent<engine::ui::Text>();
        text.text = GemBonusText->text;
        text.fontSize = GemBonusText->fontSize;
        text.fontStyle = GemBonusText->fontStyle;
        text.color = GemBonusText->color;
        text.alignment = GemBonusText->alignment;
        // The copy crosses the HUD for two seconds and must not catch taps meant for what lies
        // under it.
        text.raycastTarget = false;
        // Prefers the real counter's position, then the fallback point converted through the
        // canvas, and the raw point only when there is no canvas either.
        engine::Vec2 target = ui.GemsDisplay != nullptr ? ui.GemsDisplay->transform().position()
                              : ui.UICanvasRoot != nullptr
                                  ? ui.UICanvasRoot->TransformPoint(kGemCounterFallback)
                                  : kGemCounterFallback;
        engine::Transform* moved = &rect;
        // Held weakly because the label may already be gone when the flight ends.
        engine::Ref<engine::GameObject> flying = &copy;
        engine::Tweens::To<engine::Vec2>(
            engine::TweenTarget(rect), [moved] { return moved->position(); },
            [moved](engine::Vec2 p) { moved->SetPosition(p); }, target, kGemFlyTime)
            .SetEase(engine::Ease::OutCirc)
            .OnComplete([flying] {
                if (engine::GameObject* o = flying.Get()) o->scene().Destroy(*o);
            });
    }
    // Remembered before the mark is raised below. Once it is raised, unlocking this kind in a
    // later run no longer counts as a first unlock and logs no event.
    const bool first = IsFirstUnlock();
    Game->SetGems(Game->Gems() + bonus);
    if (first) {
        Game->PlayerData->HighestEverObjectIdUnlocked = ObjectConfig.Id;
        Game->AnalyticsManager->LogEvent("NewObjectUnlocked", {{"object_id", ObjectConfig.Id}});
    }
}

// Acts only from Normal, so calling it again during the charge does not push the ready time back.
// The ready time is written before the state changes, so ZapCharging begins with a valid
// countdown.
void ObjectStoreListItem::CheckTransitionFromNormalToMaxed() {
    if (State() != ItemState::Normal || !IsMaxedCountReached()) return;
    StoreItemData->ZapReadyAt = Game->TimeManager->TrustedGameTimestamp() + ObjectConfig.MaxTime;
    SetState(ItemState::ZapCharging);
}

// Only loads the counter; UpdateZapping releases the copies over the following frames. The counter
// lives in the record, so a rebuilt card continues with the copies still owed.
void ObjectStoreListItem::BeginZapping() {
    Game->PlayerData->Stats.ObjectsZapped += 1;
    StoreItemData->ZapCountRemaining = ObjectConfig.MaxBonusCount;
    SetState(ItemState::Zapping);
    Game->EventManager->onObjectZapped.Raise();
}

// Replaces the card's ObjectConfig while StoreItemData still belongs to the old kind. From here on
// the two describe different kinds, so methods that combine them, such as GetObjectCost, no longer
// give a meaningful answer for this card.
void ObjectStoreListItem::PromoteObject() {
    // The kind the promotion reveals; past the end of the chain there is
    // none, and the card shows its own kind once more on its way out.
    if (const game::ObjectConfig* revealed =
            MergeableObjectManager->GetObjectConfig(StoreManager->MaxVisibleObjectId() + 1))
        ObjectConfig = *revealed;
    SetState(ItemState::Promoting);
    StoreItemData->IsPromoted = true;
    Game->EventManager->onObjectPromoted.Raise();
    Game->PlayerData->Stats.ObjectsPromoted += 1;
}

// Common end of the three ways out: the finished animation, a card without the pieces to animate,
// and a card retired by Update past the end of the chain.
void ObjectStoreListItem::AfterObjectPromoted() {
    promoting = false;
    SetState(ItemState::Promoted);
    StoreManager->RemoveListItem(*this);
    Game->EventManager->onAfterObjectPromoted.Raise();
}

// With 10 kinds in the config, a highest visible id of 9 still gets the full promotion, while 10
// or more retires the card quietly.
bool ObjectStoreListItem::IsPastEndOfChain() const {
    return StoreManager->MaxVisibleObjectId() >=
           static_cast<int32_t>(Game->Config->ObjectConfigList.size());
}

// Rounds up, so a started portion costs a whole gem: 1500 seconds left at 600 seconds per gem is
// 2.5, charged as 3.
int32_t ObjectStoreListItem::GetZapSkipGemCost() const {
    const int32_t perGem = Game->Config->ZapSkipSecondsPerGem;
    if (perGem <= 0) return 0;  // no price can be made: the option stays hidden
    return static_cast<int32_t>(
        std::ceil(static_cast<float>(GetZapChargeTimeRemaining()) / static_cast<float>(perGem)));
}

// Splits at the same limit as AllowAdViewForZapSkip, with no overlap: at exactly 14400 seconds
// coins are offered and the ad is not. With 16200 seconds left and 3600 per coin, 4.5 rounds up to
// 5.
int32_t ObjectStoreListItem::GetMergeCoinSkipCost() const {
    const double remaining = GetZapChargeTimeRemaining();
    const int32_t perCoin = Game->Config->ZapSkipSecondsPerMergeCoin;
    if (remaining < kLongZapSkipSeconds || perCoin <= 0) return 0;
    return static_cast<int32_t>(
        std::ceil(static_cast<float>(remaining) / static_cast<float>(perCoin)));
}

bool ObjectStoreListItem::AllowAdViewForZapSkip() const {
    return GetZapChargeTimeRemaining() < kLongZapSkipSeconds;
}

// Only marks the zap as ready. The zap itself waits for OnOfferClosed, so the copies do not start
// appearing behind the open dialog.
void ObjectStoreListItem::OnOfferRewarded(bool success) {
    if (!success || StoreItemData == nullptr) return;
    SetState(ItemState::ReadyToZap);
    UpdateDisplay();
}

// Goes by the state and not by the flag, so a card that became ready while the dialog was open
// starts its zap here, whether through a reward or because the charge ran out.
void ObjectStoreListItem::OnOfferClosed(bool) {
    if (StoreItemData != nullptr && State() == ItemState::ReadyToZap) BeginZapping();
}

void ObjectStoreListItem::ShowZapSkipOffer() {
    OfferDialog* dialog = Game->UIManager != nullptr ? Game->UIManager->OfferDialog : nullptr;
    if (dialog == nullptr) return;
    // The card may go (a Regenesis) while the dialog is open: it is asked through a weak handle.
    engine::Ref<ObjectStoreListItem> self(this);
    OfferDialog::Offer offer;
    offer.AdPlacement = AdPlacement::ReduceMaxedCooldown;
    offer.OfferDescription = Helpers::Localize("offer-description-zap");
    // Prices are handed over as functions, so each request works from the time left at that moment
    // and the cost falls as the charge runs.
    offer.GemCost = [self] { return self ? self->GetZapSkipGemCost() : 0; };
    offer.MergeCoinCost = [self] { return self ? self->GetMergeCoinSkipCost() : 0; };
    offer.AllowAdView = [self] { return self && self->AllowAdViewForZapSkip(); };
    offer.OnRewardedCallback = [self](bool success) {
        if (self) self->OnOfferRewarded(success);
    };
    offer.OnClosedCallback = [self](bool success) {
        if (self) self->OnOfferClosed(success);
    };
    // The charge may finish while the player thinks it over: nothing is left to skip.
    offer.IsStillValid = [self] {
        return self && self->State() == ObjectStoreListItemState::ZapCharging &&
               self->GetZapChargeTimeRemaining() > 0;
    };
    dialog->Show(offer);
}

// Does the work that needs no tap. Locked waits for the player, and Promoting is carried by the
// tween sequence, so both fall to the default case.
void ObjectStoreListItem::Update() {
    if (StoreItemData == nullptr) return;
    switch (State()) {
        case ItemState::ZapCharging:
            if (GetZapChargeTimeRemaining() <= 0) {
                SetState(ItemState::ReadyToZap);
                Game->EventManager->onObjectReadyToZap.Raise();
                UpdateDisplay();
            } else {
                // The timer counts down between the refreshes Energy brings.
                SetText(TotalCountText,
                        TimeFormatter::FormatDurationHMS(GetZapChargeTimeRemaining()));
            }
            return;
        case ItemState::Zapping:
            UpdateZapping();
            return;
        case ItemState::Normal:
            UpdateHoldToBuy();
            return;
        case ItemState::ReadyToPromote:
            // The window already runs past the chain: nothing is left to
            // reveal, so the card retires without its show. (Here rather
            // than in the display step, which runs inside the store's walk
            // over its cards.)
            if (IsPastEndOfChain()) {
                PromoteObject();
                AfterObjectPromoted();
            }
            return;
        default:
            return;
    }
}

void ObjectStoreListItem::UpdateHoldToBuy() {
    if (!isPointerDown) return;
    const float now = engine::Time::realtimeSinceStartup();
    if (now <= nextPointerHoldTriggerTime || !IsAffordable()) return;
    // The gap between purchases shrinks linearly over six seconds: 0.1 seconds at the start, 0.065
    // after three, and 0.03 from six onward. The cap at 1 keeps it from shrinking further and
    // turning negative.
    const float held = std::min(1.0f, (now - pointerDownStartTime) / kHoldRampSeconds);
    nextPointerHoldTriggerTime = now + (kHoldFirstDelay - kHoldSpeedUp * held);
    PurchaseObject();
}

// Releases at most one copy per call. With a bonus of 3 the counter goes 2, 1, 0, and the call
// that reaches 0 runs straight on into the top-up and the move to ReadyToPromote. A bonus of 0
// skips directly to that second part.
void ObjectStoreListItem::UpdateZapping() {
    if (StoreItemData->ZapCountRemaining > 0 && StateElapsedRealTime() > ZapDelay) {
        MergeableObjectManager->CreateNewMergeableObject(ObjectConfig);
        engine::Audio::PlayCue("on-object-created");
        StoreItemData->ZapCountRemaining -= 1;
        // Entering the same state again is deliberate: the elapsed time must restart for ZapDelay
        // to separate this copy from the next.
        SetState(ItemState::Zapping);
        UpdateDisplay();
        AnimateObjectIcon();
    }
    if (StoreItemData->ZapCountRemaining != 0) return;
    MergeableObjectManager->AddMissingObjectsAfterZap(ObjectConfig);
    StoreItemData->IsZapped = true;
    SetState(ItemState::ReadyToPromote);
    UpdateDisplay();
    AnimateObjectIcon();
}

void ObjectStoreListItem::AnimateObjectIcon() {
    // A pop: a flash behind the picture grows from nothing to twice its size
    // and fades, and the picture itself gives a little bounce.
    if (FlashEffectImage != nullptr) {
        engine::ui::Image* flash = FlashEffectImage;
        engine::Transform& t = flash->transform();
        // A pop lasts 0.3 seconds, but a zap can trigger one every 0.08 and a held button every
        // 0.03. The old tweens are stopped first, or several would pull on the same values. Two
        // calls are needed because the growth is tied to the transform and the fade to the image.
        engine::Tweens::Kill(t);
        engine::Tweens::Kill(*flash);
        SetActive(flash, true);
        t.SetLocalScale(0.0f);
        flash->color = flash->color.WithAlpha(1);
        engine::Tweens::Scale(t, {2, 2}, kIconPopTime).SetEase(engine::Ease::OutQuad);
        engine::Tweens::Value(engine::TweenTarget(*flash), 1, 0, kIconPopTime,
                              [flash](float a) { flash->color = flash->color.WithAlpha(a); });
    }
    // During a promotion the sequence owns the icon's scale; stopping its tweens here would break
    // the show.
    if (ObjectIcon != nullptr && !promoting) {
        engine::Transform& icon = ObjectIcon->transform();
        engine::Tweens::Kill(icon);
        icon.SetLocalScale(1.2f);
        engine::Tweens::Scale(icon, {1, 1}, kIconPopTime).SetEase(engine::Ease::OutBack);
    }
}

// Raises the flag first, so that a pop cannot touch the icon while the show runs. Without a
// container or an icon there is nothing to move, and the promotion finishes at once.
void ObjectStoreListItem::AnimatePromotion() {
    promoting = true;
    if (Container == nullptr || ObjectIcon == nullptr) {
        AfterObjectPromoted();
        return;
    }
    // Its own drawing layer, so the card can leave the list's clipped view.
    auto* layer = gameObject().GetComponent<engine::ui::Canvas>();
    if (layer == nullptr) layer = &gameObject().AddComponent<engine::ui::Canvas>();
    // The search begins at the parent so that it cannot find the canvas just placed on the card
    // itself. The card takes the list's sorting layer and sits 10 above it.
    if (auto* list =
            transform().parent() != nullptr
                ? transform().parent()->gameObject().GetComponentInParent<engine::ui::Canvas>()
                : nullptr) {
        layer->SetSortingLayerName(list->sortingLayerName());
        layer->sortingOrder = list->sortingOrder + 10;
    }
    layer->overrideSorting = true;

    engine::Transform& icon = ObjectIcon->transform();
    engine::Tweens::Kill(icon);
    engine::Tweens::Kill(*Container);
    // Read once, before any movement: both moves are measured from the resting place, so the exit
    // keeps the height gained by the rise.
    const engine::Vec2 start = Container->localPosition();
    float listWidth = 1080;
    if (StoreManager->ScrollRect != nullptr)
        if (auto* view =
                dynamic_cast<engine::ui::RectTransform*>(&StoreManager->ScrollRect->transform()))
            listWidth = view->rect().width;
    auto* card = dynamic_cast<engine::ui::RectTransform*>(&transform());

    // The steps run for 0.3 + 1.0 + 0.75 = 2.05 seconds, with the shrink and the collapse running
    // alongside longer moves. The callbacks hold a bare `this`, so the sequence must not outlive
    // the card; it is bound to the card's game object.
    engine::Sequence sequence = engine::Tweens::NewSequence(engine::TweenTarget(gameObject()));
    sequence.Append(
        engine::Tweens::LocalMoveY(*Container, start.y + kPromoteRise, kPromoteRiseTime));
    sequence.Join(
        engine::Tweens::Scale(icon, {0, 0}, kPromoteShrinkTime).SetEase(engine::Ease::OutCubic));
    // The icon has shrunk to nothing at this point, so the picture changes unseen. ObjectConfig is
    // already the revealed kind. Its plain SpriteColor is used, without the half transparency
    // GetSpriteColor gives a locked kind.
    sequence.AppendCallback([this] {
        ObjectIcon->sprite = MergeableObjectManager->GetSpriteResource(ObjectConfig.SpriteName);
        ObjectIcon->color = ObjectConfig.SpriteColor;
        ObjectIcon->material = engine::Material::Grayscale;
        SetTitle(ObjectConfig.Name());
    });
    sequence.Append(
        engine::Tweens::Scale(icon, {1, 1}, kPromoteGrowTime).SetEase(engine::Ease::OutElastic));
    sequence.Append(engine::Tweens::LocalMove(
        *Container, {start.x + listWidth, start.y + kPromoteRise}, kPromoteLeaveTime));
    // The card's height collapses in 0.5 seconds while it takes 0.75 to leave, so its slot has
    // closed to one unit before AfterObjectPromoted removes it, and the list does not jump by a
    // whole card.
    if (card != nullptr) {
        sequence.Join(engine::Tweens::To<float>(
            engine::TweenTarget(*card), [card] { return card->sizeDelta().y; },
            [card](float h) {
                card->SetSizeDelta({card->sizeDelta().x, h});
            },
            1.0f, kPromoteCollapseTime));
    }
    sequence.AppendCallback([this] { AfterObjectPromoted(); });
}

// The label moves right by 0.45 of the symbol's width, 18 units for a symbol 40 wide, and goes
// back to 0 without it. Its vertical position is kept.
void ObjectStoreListItem::ShowEnergyIcon(bool shown) {
    SetActive(EnergyIcon, shown);
    // A price sits beside the Energy symbol; an action word is centred.
    if (ButtonText != nullptr)
        if (engine::ui::RectTransform* r = ButtonText->rectTransform())
            r->SetAnchoredPosition({shown && EnergyIcon != nullptr
                                        ? EnergyIcon->rectTransform()->sizeDelta().x * 0.45f
                                        : 0.0f,
                                    r->anchoredPosition().y});
}

// An unchanged title returns early and skips the layout work. For a new one the full size is
// restored before the lines are counted, or a shrink made for the previous title would affect the
// measurement. A full size of 40 becomes 32 when the text needs more than two lines.
void ObjectStoreListItem::SetTitle(const std::string& title) {
    if (TitleText == nullptr || TitleText->text == title) return;
    TitleText->text = title;
    TitleText->fontSize = titleFontSize;
    if (TitleText->GetLayout().lines.size() > 2) TitleText->fontSize = titleFontSize * 0.8f;
}

void ObjectStoreListItem::SetIconLook(bool grayscale) {
    if (ObjectIcon == nullptr) return;
    ObjectIcon->color = GetSpriteColor();
    ObjectIcon->material = grayscale ? engine::Material::Grayscale : engine::Material::Default;
}

// Applies a complete look, so a state does not inherit leftovers from the one before; the
// exception is a null button sprite, which keeps the current picture. The pointers in `look` are
// read only during the call, so they may point to the caller's local strings.
void ObjectStoreListItem::ShowCard(const CardLook& look) {
    SetTitle(look.title);
    SetColor(TitleText, look.titleColor);
    SetText(ButtonText, look.button);
    SetColor(ButtonText, look.buttonTextColor);
    SetActive(TotalCountRoot, look.count != nullptr);
    if (look.count != nullptr) SetText(TotalCountText, *look.count);
    SetActive(PurchaseButton, look.buttonShown);
    SetInteractable(PurchaseButton, look.buttonInteractable);
    SetInteractable(IconButton, look.iconInteractable);
    SetIconLook(look.grayscaleIcon);
    ShowEnergyIcon(look.energyIconColor != nullptr);
    if (EnergyIcon != nullptr && look.energyIconColor != nullptr)
        EnergyIcon->color = *look.energyIconColor;
    if (ButtonImage != nullptr) {
        if (look.buttonSprite != nullptr) ButtonImage->sprite = look.buttonSprite;
        ButtonImage->color = look.buttonColor;
    }
}

// Can be called at any time, as it derives the look from the record, the config and the player's
// data. Promoting and Promoted reach the default case, which leaves title, icon and button to the
// promotion sequence.
void ObjectStoreListItem::UpdateDisplay() {
    if (StoreItemData == nullptr) return;
    const ItemState state = State();
    const std::string name = ObjectConfig.Name();
    const bool locked = state == ItemState::Locked;
    SetActive(LockIcon, locked);
    SetActive(GemBonusRoot, locked && GetUnlockGemBonus() > 0);
    // Hidden for every state first; only the Normal case brings it back, and only when the buy
    // multiplier is not 1.
    SetActive(PurchaseCountRoot, false);
    if (locked || state == ItemState::Normal) {
        const bool sprite =
            locked ? LockedContainerSprite != nullptr : NormalContainerSprite != nullptr;
        if (ContainerImage != nullptr) {
            if (sprite)
                ContainerImage->sprite = locked ? LockedContainerSprite : NormalContainerSprite;
            ContainerImage->color = locked ? LockedContainerColor : NormalContainerColor;
        }
    }
    switch (state) {
        case ItemState::Locked: {
            const bool unlockable = IsUnlockable();
            const std::string empty;
            SetText(GemBonusText, "+" + std::to_string(GetUnlockGemBonus()));
            // The icon is gray only for a kind never unlocked in any run. One known from an
            // earlier run keeps its color, at the half transparency GetSpriteColor applies while
            // it is locked.
            ShowCard({unlockable
                          ? Helpers::LocalizeReplace(
                                Helpers::Localize("item-state-ready-to-unlock"), "name", name)
                          : name,
                      unlockable ? LockedItemTitleColorUnlockable : LockedItemTitleColor,
                      DoubleExtension::ToLetterSuffix(ObjectConfig.UnlockCost),
                      unlockable ? NormalButtonTextColor : LockedButtonTextColor, &empty, true,
                      unlockable, true, IsFirstUnlock(), &LockedEnergyIconColor,
                      NewObjectButtonSprite, NewObjectButtonColor});
            return;
        }
        case ItemState::Normal: {
            int32_t count = 0;
            const double cost = GetObjectCost(&count);
            const std::string total =
                std::to_string(TotalObjectCount()) + "/" + std::to_string(MaxedObjectCount());
            SetActive(PurchaseCountRoot, Game->PlayerData->ObjectBuyMultiplier != 1);
            SetText(PurchaseCountText, std::to_string(count) + "x");
            // The discount color needs a multiplier below 0.9: 0.8 shows it, while 0.95 still uses
            // the normal color.
            ShowCard({name, NormalTitleColor, DoubleExtension::ToLetterSuffix(cost),
                      StoreManager->GlobalCostMultiplier < 0.9 ? DiscountedButtonTextColor
                                                               : NormalButtonTextColor,
                      &total, true, IsAffordable(), true, false, &NormalEnergyIconColor,
                      NormalButtonSprite, NormalButtonColor});
            return;
        }
        case ItemState::ZapCharging: {
            // The remainder can drop below zero before Update has moved the card to ReadyToZap, so
            // the shown time stops at zero.
            const std::string left =
                TimeFormatter::FormatDurationHMS(std::max(0.0, GetZapChargeTimeRemaining()));
            // The button stays usable during the charge because a tap opens the skip offer, except
            // while the previous kind still has to be promoted.
            ShowCard({name, NormalTitleColor, Helpers::Localize("button-action-while-zap-charging"),
                      NormalButtonTextColor, &left, true, !IsZapBlocked(), true, false, nullptr,
                      NormalButtonSprite, ChargingButtonColor});
            return;
        }
        case ItemState::ReadyToZap: {
            const std::string charged = Helpers::Localize("item-status-charged");
            ShowCard({name, NormalTitleColor, Helpers::Localize("button-action-zap"),
                      NormalButtonTextColor, &charged, true, !IsZapBlocked(), true, false, nullptr,
                      NewObjectButtonSprite, NewObjectButtonColor});
            return;
        }
        case ItemState::Zapping: {
            const std::string zapping = Helpers::Localize("item-while-zapping");
            // The title becomes the number of copies still to come and counts down, since
            // UpdateZapping redraws after each release. The button is hidden until the zap is
            // over.
            ShowCard({std::to_string(StoreItemData->ZapCountRemaining), NormalTitleColor,
                      Helpers::Localize("button-action-zap"), NormalButtonTextColor, &zapping,
                      false, false, true, false, nullptr, NewObjectButtonSprite,
                      NewObjectButtonColor});
            return;
        }
        case ItemState::ReadyToPromote:
            ShowCard({name, NormalTitleColor, Helpers::Localize("button-action-promote"),
                      NormalButtonTextColor, nullptr, true, true, false, false, nullptr,
                      NewObjectButtonSprite, NewObjectButtonColor});
            return;
        default:
            return;
    }
}

}  // namespace game
