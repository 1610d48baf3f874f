// The side tutorials: zapping, the first random offer, the first chance to
// start over and the first Regenesis. Each starts by itself from its event,
// runs through its states and ends by setting its flag in the save.

#include <exception>

#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/income_tracker.h"
#include "game/economy/prestige_manager.h"
#include "game/numbers/double_extension.h"
#include "game/persistence/game_state_data.h"
#include "game/review/in_app_review_manager.h"
#include "game/review/review_prompts.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/store/random_offer_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/offer_dialog.h"
#include "game/ui/prestige_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/util/helpers.h"

namespace game {
namespace {

using S = TutorialState;
using ItemState = ObjectStoreListItemState;

// Arrow offsets: over a store card, over a dialog's button, left of a button
// at the screen's right edge (the arrow then turned to point right).
const engine::Vec2 kOverCard{0, 300};
const engine::Vec2 kOverButton{0, 100};
const engine::Vec2 kLeftOfButton{-100, 0};
constexpr float kPointRight = 90;

// Seconds of real time from an unlock that makes a Regenesis possible to
// the tutorial about it; each such unlock schedules its own.
constexpr float kPrestigeReadyDelay = 5;
// The key of those delayed starts among the tweens.
const char kPrestigeReadyKey = 0;

int32_t Number(TutorialState state) {
    return static_cast<int32_t>(state);
}

bool InRange(int32_t s, TutorialState first, TutorialState last) {
    return s >= Number(first) && s <= Number(last);
}

ObjectStoreListItem* FirstStoreItem(const Game& game) {
    const auto& items = game.ObjectStoreManager->StoreListItems;
    return items.empty() ? nullptr : items.front();
}

ObjectStoreListItem* LastStoreItem(const Game& game) {
    const auto& items = game.ObjectStoreManager->StoreListItems;
    return items.empty() ? nullptr : items.back();
}

// A rule on a card's state. The card may be taken out of the list and
// destroyed meanwhile (a promoted card goes): `whenGone` is the answer then.
std::function<bool()> CardReaches(ObjectStoreListItem* item, ItemState state, bool whenGone) {
    engine::Ref<ObjectStoreListItem> card(item);
    return [card, state, whenGone] {
        if (!card) return whenGone;
        return card->State() == state;
    };
}

// The store list back to its start over a second.
void ScrollStoreToStart(const Game& game) {
    engine::ui::ScrollRect* scroll = game.ObjectStoreManager->ScrollRect;
    if (scroll == nullptr) return;
    engine::Tweens::Kill(*scroll);
    scroll->StopMovement();
    engine::Tweens::To<float>(
        *scroll, [scroll] { return scroll->horizontalNormalizedPosition(); },
        [scroll](float x) { scroll->SetHorizontalNormalizedPosition(x); }, 0, 1);
}

bool IsActive(const engine::Component* component) {
    return component != nullptr && component->gameObject().activeInHierarchy();
}

// The random offer the tutorial shows: the one after the first Income
// Second offer of the list (after the first offer when there is none).
int TutorialOfferIndex(const Game& game) {
    const std::vector<OfferConfig>& offers = game.Config->OfferConfigList;
    int first = 0;
    for (size_t i = 0; i < offers.size(); ++i)
        if (offers[i].RewardType == ResourceType::IncomeSecond) {
            first = static_cast<int>(i);
            break;
        }
    return first + 1;
}

}  // namespace

// ---------------------------------------------------------------- starts

void TutorialManager::CheckOnObjectReadyToZap() {
    if (game->PlayerData->ZapTutorialCompleted || State() != S::Disabled) return;
    SetState(S::ExplainZapStart);
}

void TutorialManager::CheckRandomOfferTutorial() {
    if (game->PlayerData->RandomOfferTutorialCompleted || State() != S::Disabled) return;
    if (game->IncomeTracker == nullptr || game->IncomeTracker->CurrentIncomeRateDisplayed <=
                                              game->Config->RandomOfferTutorialIncomeRate)
        return;
    SetState(S::RandomOfferStart);
}

void TutorialManager::CheckPrestigeReady() {
    if (game->PlayerData->PrestigeReadyTutorialCompleted) return;
    if (game->PrestigeManager == nullptr || !game->PrestigeManager->CanPrestige()) return;
    // Neither the state nor the flag is asked again when the delay ends: this
    // tutorial takes over from whatever runs then.
    engine::Tweens::NewSequence(engine::TweenTarget(&kPrestigeReadyKey, *this))
        .AppendInterval(kPrestigeReadyDelay)
        .AppendCallback([this] { SetState(S::PrestigeReadyStart); });
}

void TutorialManager::CheckOnPlayerPrestiged() {
    if (game->PlayerData->PrestigeCount == 1) SetState(S::FirstPrestigeStart);
}

// ---------------------------------------------------------------- what shows

void TutorialManager::ApplySideUIContext(int32_t s) {
    UIManager& ui = *game->UIManager;
    if (InRange(s, S::ExplainZapStart, S::ExplainZapEnd)) {
        ShowElement(TutorialFadeOverlay, false);
        ShowObject(ui.OptionsButton, true);
        ui.ShowObjectStore();
        if (s > Number(S::ExplainZap4)) NormalModeUI();
    } else if (InRange(s, S::RandomOfferStart, S::RandomOfferEnd)) {
        ShowElement(TutorialFadeOverlay, false);
        if (s > Number(S::RandomOffer3)) NormalModeUI();
    } else if (InRange(s, S::PrestigeReadyStart, S::PrestigeReadyEnd)) {
        ui.HideLowerContentUI();
        ShowElement(TutorialFadeOverlay, false);
        if (s == Number(S::PrestigeReadyEnd)) NormalModeUI();
    } else if (InRange(s, S::FirstPrestigeStart, S::FirstPrestigeIntroEnd)) {
        if (s > Number(S::FirstPrestigeStart)) {
            ShowElement(TutorialFadeOverlay, false);
            ShowObject(ui.OptionsButton, true);
            ShowObject(ui.EnergyUI, true);
        }
        if (s > Number(S::FirstPrestigeBonusIncome)) {
            ShowObject(ui.MergeCoinUI, true);
            ShowObject(ui.GemsUI, true);
            ui.ShowObjectStore();
        }
        if (s > Number(S::FirstPrestigeMotivation)) {
            ui.ShowObjectStore();
            NormalModeUI();
        }
    }
}

// ---------------------------------------------------------------- set-ups

bool TutorialManager::EnterSideState(TutorialState state) {
    Game& g = *game;
    PlayerPropertiesData& player = *g.PlayerData;
    UIManager& ui = *g.UIManager;
    auto pointAtCard = [this](ObjectStoreListItem* item) {
        if (item != nullptr) ShowTutorialArrow(&item->transform(), kOverCard);
    };
    auto objectName = [](const ObjectStoreListItem* item) {
        return item != nullptr ? item->ObjectConfig.Name() : std::string();
    };
    switch (state) {
        // The zap: charge the first card, then promote it.
        case S::ExplainZapStart:
            trackAnalyticsOnStateExit = true;
            targetStoreItem = FirstStoreItem(g);
            SetDialogText(
                Helpers::LocalizeReplace(DialogLine(), "object-name", objectName(targetStoreItem)));
            pointAtCard(targetStoreItem);
            AdvanceStateFunc = CardReaches(targetStoreItem, ItemState::Zapping, false);
            return true;
        case S::ExplainZap1:
            targetStoreItem = FirstStoreItem(g);
            pointAtCard(targetStoreItem);
            ScrollStoreToStart(g);
            AdvanceStateFunc = CardReaches(targetStoreItem, ItemState::ReadyToPromote, false);
            return true;
        case S::WaitForZapping:
            targetStoreItem = FirstStoreItem(g);
            AdvanceStateFunc = CardReaches(targetStoreItem, ItemState::ReadyToPromote, false);
            return true;
        case S::ExplainZap3:
            ScrollStoreToStart(g);
            targetStoreItem = FirstStoreItem(g);
            pointAtCard(targetStoreItem);
            AdvanceStateFunc = CardReaches(targetStoreItem, ItemState::Promoting, false);
            return true;
        case S::WaitForPromotion:
            // A promoted card leaves the list: gone counts as promoted.
            targetStoreItem = FirstStoreItem(g);
            AdvanceStateFunc = CardReaches(targetStoreItem, ItemState::Promoted, true);
            return true;
        case S::ExplainZap4:
            targetStoreItem = LastStoreItem(g);
            SetDialogText(
                Helpers::LocalizeReplace(DialogLine(), "object-name", objectName(targetStoreItem)));
            return true;
        case S::ExplainZapEnd:
            trackAnalyticsOnStateExit = true;
            player.ZapTutorialCompleted = true;
            SetState(S::Disabled);
            return true;

        // The first random offer.
        case S::RandomOfferStart:
            trackAnalyticsOnStateExit = true;
            if (g.RandomOfferManager != nullptr)
                g.RandomOfferManager->ShowOfferButton(TutorialOfferIndex(g));
            ShowTutorialArrow(ui.OfferButton, kLeftOfButton, kPointRight);
            AdvanceStateFunc = [this] {
                return game->RandomOfferManager == nullptr ||
                       !game->RandomOfferManager->IsShowingOfferButton();
            };
            return true;
        case S::RandomOffer1:
            if (IsActive(ui.OfferDialog)) {
                if (ui.OfferDialog->GemButtonText != nullptr)
                    ShowTutorialArrow(&ui.OfferDialog->GemButtonText->transform(), kOverButton);
                AdvanceStateFunc = [this] { return !IsActive(game->UIManager->OfferDialog); };
            } else {
                // The button went away unopened: the next merge may start this again.
                player.RandomOfferTutorialCompleted = false;
                SetState(S::Disabled);
            }
            return true;
        case S::RandomOffer2:
        case S::RandomOffer3:
            return true;
        case S::RandomOfferEnd:
            trackAnalyticsOnStateExit = true;
            player.RandomOfferTutorialCompleted = true;
            SetState(S::Disabled);
            return true;

        // The first chance of a Regenesis.
        case S::PrestigeReadyStart:
            trackAnalyticsOnStateExit = true;
            return true;
        case S::PrestigeReady1:
            return true;
        case S::PrestigeReady2:
            ShowTutorialArrow(ui.PrestigeIcon, kLeftOfButton, kPointRight);
            AdvanceStateFunc = [this] { return IsActive(game->UIManager->PrestigeDialog); };
            return true;
        case S::PrestigeReady3: {
            engine::ui::Button* button =
                ui.PrestigeDialog != nullptr ? ui.PrestigeDialog->PrestigeButton : nullptr;
            if (button != nullptr) ShowTutorialArrow(&button->transform(), kOverButton);
            engine::Ref<engine::ui::Button> pressed(button);
            // Started: the dialog's button stops taking taps.
            AdvanceStateFunc = [pressed] { return !pressed || !pressed->interactable(); };
            return true;
        }
        case S::PrestigeReadyEnd:
            trackAnalyticsOnStateExit = true;
            player.PrestigeReadyTutorialCompleted = true;
            SetState(S::Disabled);
            return true;

        // The first Regenesis, just done.
        case S::FirstPrestigeStart:
            trackAnalyticsOnStateExit = true;
            advanceAfterDuration = 2;
            return true;
        case S::FirstPrestigeIntro:
        case S::FirstPrestigeBonusIncome:
            return true;
        case S::FirstPrestigeMakeObject:
            targetStoreItem = FirstStoreItem(g);
            pointAtCard(targetStoreItem);
            AdvanceStateFunc = [this] { return !game->MergeableObjectManager->AllObjects.empty(); };
            return true;
        case S::FirstPrestigeWaitForIncome:
            AdvanceStateFunc = [this] { return game->Energy() > 1; };
            return true;
        case S::FirstPrestigeObserveIncome: {
            targetStoreItem = FirstStoreItem(g);
            const double income =
                targetStoreItem != nullptr ? targetStoreItem->ObjectConfig.IncomeValue : 0;
            const std::string amount =
                DoubleExtension::ToLetterSuffix(g.GlobalIncomeMultiplier() * income);
            const std::string line = Helpers::LocalizeReplace(DialogLine(), "amount", amount);
            SetDialogText(Helpers::LocalizeReplace(line, "energy", EnergyReplacementText(1)));
            return true;
        }
        case S::FirstPrestigeMotivation:
            return true;
        case S::FirstPrestigeIntroEnd:
            trackAnalyticsOnStateExit = true;
            player.FirstPrestigeTutorialCompleted = true;
            SetState(S::Disabled);
            RequestReview();
            return true;
        default:
            return false;
    }
}

void TutorialManager::RequestReview() {
    // The store's own review flow; failing that, the game's review dialog.
    bool failed = InAppReviewManager::Instance == nullptr;
    if (!failed) {
        try {
            InAppReviewManager::Instance->RequestInAppReview();
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("In-app review request failed: ") + e.what());
            failed = true;
        } catch (...) {
            engine::Log::Warning("In-app review request failed");
            failed = true;
        }
    }
    if (failed && Prompts != nullptr) Prompts->ShowReviewDialog();
}

// ---------------------------------------------------------------- every frame

// The side states wait on their rules alone.
void TutorialManager::SideStateFrameWork(TutorialState) {}

}  // namespace game
