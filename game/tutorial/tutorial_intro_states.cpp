// The introduction, states 1 to 47: what shows in each state, each state's
// own set-up, and the work a few of them do every frame.

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/random.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/analytics/attribution_manager.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/core/test_group_manager.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/income_tracker.h"
#include "game/economy/power_list_item.h"
#include "game/economy/power_manager.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_list_item.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/locale/locale_manager.h"
#include "game/numbers/double_extension.h"
#include "game/persistence/game_state_data.h"
#include "game/review/review_prompts.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_tweens.h"
#include "game/ui/bonus_income_dialog.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "game/util/helpers.h"

namespace game {
namespace {

using S = TutorialState;
using TabName = BottomTabs::TabName;

int32_t Number(TutorialState state) {
    return static_cast<int32_t>(state);
}

// Both ends count as part of the introduction. EnterIntroState relies on this in its default case
// to tell its own states from those it hands back.
bool IsIntro(int32_t state) {
    return state >= Number(S::TutorialStart) && state <= Number(S::TutorialEnd);
}

// Arrow offsets: over a store card, over a button, under a HUD counter.
const engine::Vec2 kOverCard{0, 300};
const engine::Vec2 kOverButton{0, 100};
const engine::Vec2 kUnderCounter{0, -100};

int32_t ObjectsOfKind(const Game& game, int32_t id) {
    return static_cast<int32_t>(
        game.MergeableObjectManager->GetMergeableObjectsInUniverse(id).size());
}

// How many of the first kind MakeMoreText asks for: the target, or fewer when
// the store sells fewer copies of it (otherwise the state could never end).
int32_t ObjectCountGoal(const Game& game) {
    // The action text and the rule that ends MakeMoreText both use this goal, so the number shown
    // reaches 0 just when the state ends. With a target of 5 and a store limit of 3 the goal is 3;
    // without a list item the target stands as it is.
    int32_t goal = TutorialManager::objectCountTarget;
    if (const ObjectStoreListItem* item = game.ObjectStoreManager->GetListItemByObjectId(0))
        goal = std::min(goal, item->MaxedObjectCount());
    return goal;
}

// Null passes through as null, which PlayAppearEffect and ShowTutorialArrow ignore, so callers can
// hand over scene links that are not set.
engine::Transform* TransformOf(engine::GameObject* object) {
    return object != nullptr ? &object->transform() : nullptr;
}

template <class C>
engine::Transform* TransformOf(C* component) {
    return component != nullptr ? &component->transform() : nullptr;
}

void ActivateTabContent(UIManager& ui, TabName tab) {
    if (ui.BottomTabs == nullptr) return;
    if (BottomTab* found = ui.BottomTabs->FindTab(tab))
        if (found->TabContent != nullptr) found->TabContent->SetActive(true);
}

// The universe's shake of the big bang on one element: random offsets that
// fade out over `duration`.
void Shake(engine::Transform& target, float duration, float strength, int vibrato) {
    // The resting place is read once, and offsets are added to it rather than to the current
    // position, so they do not pile up and the element ends where it began.
    const engine::Vec2 home = target.localPosition();
    // The last step's number must outlive single calls and be shared by copies of the callback,
    // hence the shared pointer. Starting at -1 makes step 0 count as new, so the first jump comes
    // at once.
    auto last = std::make_shared<int>(-1);
    engine::Tweens::Value(
        target, 0, 1, duration,
        [&target, home, strength, vibrato, last](float t) {
            // Cuts the run into `vibrato` equal steps: with 10 steps over 1 second a new offset is
            // drawn every 0.1 seconds, and further frames within a step change nothing. The equal
            // lengths rely on the linear ease set below.
            const int step = static_cast<int>(t * static_cast<float>(vibrato));
            if (t >= 1) {
                target.SetLocalPosition(home);
                return;
            }
            if (step == *last) return;
            *last = step;
            // The reach shrinks with time: a strength of 25 allows offsets of up to 15 either way
            // at t = 0.4.
            const float reach = strength * (1 - t);
            target.SetLocalPosition(home + engine::Vec2{engine::Random::Range(-reach, reach),
                                                        engine::Random::Range(-reach, reach)});
        })
        .SetEase(engine::Ease::Linear);
}

}  // namespace

// ---------------------------------------------------------------- what shows

void TutorialManager::ApplyUIContext(int32_t s) {
    // The layout follows from the state's number, not from which state came before, so a resumed
    // game or a jump over several states still gets the elements it needs. The conditions add up
    // from top to bottom and later ones override earlier ones. A test of the form `s > N` makes
    // something part of the layout from state N + 1 on; state N itself can still bring it in
    // through its own set-up.
    UIManager& ui = *game->UIManager;
    if (s != Number(S::Disabled))
        HidePerStateElements();
    else
        NormalModeUI();
    if (IsIntro(s)) {
        // The base layout is built once. Doing it on each entry would switch the HUD counters off
        // and on again.
        if (!baseUiLoaded) BaseTutorialModeUI();
        engine::GameObject* upperHud =
            ui.UpperHudLayoutGroup != nullptr ? &ui.UpperHudLayoutGroup->gameObject() : nullptr;
        ShowObject(upperHud, false);
        if (s > 2) {
            ShowObject(ui.OptionsButton, true);
            // Ends a colour tween that may still run from WaitForFade and sets full black. The
            // state's own set-up runs later and can recolour the overlay, as WaitForBigBang does;
            // above 16 the overlay is hidden further down.
            if (TutorialFadeOverlay != nullptr) {
                engine::Tweens::Kill(*TutorialFadeOverlay);
                TutorialFadeOverlay->color = engine::Color::Black();
            }
            ShowElement(LowerOverlay, true);
        }
        // These three tests switch the root on, off and on again: state 5 shows it, state 6 hides
        // it, and from 7 on it shows. Their order matters, since the last one that holds wins.
        // AfterEntry may still change the result by who speaks.
        if (s > 4) ShowElement(TardigradeRoot, true);
        if (s > 5) ShowElement(TardigradeRoot, false);
        if (s > 6) {
            ShowElement(TardigradeRoot, true);
            ShowElement(TardigradeEmoteText, true);
        }
        if (s > 7) {
            ShowElement(TardigradeEmoteText, false);
            // Play is called only on the change from hidden to shown, so moving from state 8
            // through 15 does not restart the particles.
            if (TardigradeFlightParticles != nullptr &&
                !TardigradeFlightParticles->gameObject().activeSelf()) {
                ShowElement(TardigradeFlightParticles, true);
                TardigradeFlightParticles->Play();
            }
        }
        if (s > 8) StartTardigradeBob();
        if (s > 15) ShowElement(TardigradeFlightParticles, false);
        if (s > 16) {
            ShowObject(ui.EnergyUI, true);
            ShowObject(upperHud, true);
            if (ui.UpperHudLayoutGroup != nullptr) ui.UpperHudLayoutGroup->SetEnabled(true);
            ShowElement(TutorialFadeOverlay, false);
        }
        // This test includes 20 itself, while the overlay test below starts at 21: at 20 the store
        // is already open with the lower overlay still on, which leaves ShowPurchaseButtons
        // something to fade out.
        if (s >= 20) {
            ActivateTabContent(ui, TabName::Objects);
            ui.ShowObjectStore();
        }
        if (s > 20) ShowElement(LowerOverlay, false);
        if (s > 25) {
            ShowObject(ui.MergeCoinUI, true);
            if (ui.UpperHudLayoutGroup != nullptr) ui.UpperHudLayoutGroup->SetEnabled(true);
        }
        // The zoom steps shrink and regrow the root and the bubble with tweens. From 31 on full
        // size is set outright, whatever size those steps had reached.
        if (s > 30) {
            if (Tardigrade != nullptr) Tardigrade->SetLocalScale(1);
            if (TardigradeRoot != nullptr) TardigradeRoot->SetLocalScale(1);
            if (TardigradeSpeechBubble != nullptr) TardigradeSpeechBubble->SetLocalScale(1);
        }
        if (s > 32) ActivateTabContent(ui, TabName::Gizmos);
        if (s > 33) ui.ShowGizmoStore();
        if (s > 35) ActivateTabContent(ui, TabName::Powers);
        if (s > 36) ui.ShowPowerStore();
        if (s >= 40) {
            ShowObject(IdleIncomeUI, true);
            if (game->BonusIncomeManager->BonusIncomeButton != nullptr)
                ShowObject(&game->BonusIncomeManager->BonusIncomeButton->gameObject(), true);
            if (game->IncomeTracker->IncomeRateContentSizeFitter != nullptr)
                game->IncomeTracker->IncomeRateContentSizeFitter->SetEnabled(true);
        }
        // Within the introduction this holds for state 47 alone, so the screen is back to normal
        // play before the end state's own set-up runs.
        if (s > 46) {
            ui.ShowObjectStore();
            NormalModeUI();
        }
    }
    ApplySideUIContext(s);
}

// ---------------------------------------------------------------- set-ups

bool TutorialManager::EnterIntroState(TutorialState state) {
    // Returns true when the state belongs to the introduction, false to let EnterState try the
    // side states. EnterState has already stored the state's raw line; the cases that call
    // SetDialogText replace it with one whose placeholders are filled in. The texts, rules and
    // callbacks stored here take effect in AfterEntry. A case that calls SetState enters the next
    // state within this call, so what the exit or the save reads must be set before it.
    Game& g = *game;
    PlayerPropertiesData& player = *g.PlayerData;
    // `ui` refers to the manager object itself, so the delayed callbacks that capture it by
    // reference do not depend on this function's locals after it has returned.
    UIManager& ui = *g.UIManager;
    ObjectStoreManager& store = *g.ObjectStoreManager;
    const ObjectConfig* first = g.MergeableObjectManager->GetObjectConfig(0);
    const ObjectConfig* second = g.MergeableObjectManager->GetObjectConfig(1);
    switch (state) {
        case S::Disabled:
            if (ActionText != nullptr) engine::Tweens::Kill(*ActionText);
            // SetState switches the object on for any state, so Disabled has to switch it off
            // again here.
            gameObject().SetActive(false);
            return true;
        case S::TutorialStart:
            player.AgreedToPolicies = true;
            // ExitState reads this flag during the SetState call below, so it must be set first.
            // AfterEntry, which sets it for other states, is not reached for this one.
            trackAnalyticsOnStateExit = true;
            SetState(S::WaitForFade);
            return true;
        case S::WaitForFade:
            // Ends the step after 2 seconds, well before the 6-second fade is over; the layout of
            // a state above 2 then cuts the fade short and sets full black. The duration counts
            // only when the line's trigger is Null or None.
            advanceAfterDuration = 2;
            if (TutorialFadeOverlay != nullptr) {
                engine::Tweens::Kill(*TutorialFadeOverlay);
                tutorial_tweens::ColorTo(*TutorialFadeOverlay, engine::Color::Black(), 6.0f);
            }
            ShowElement(NarratorText, false);
            return true;
        case S::IntroText1:
            // Players in this test group jump straight to the first purchase. That works because
            // ApplyUIContext does not need the states in between.
            if (g.TestGroupManager != nullptr && g.TestGroupManager->IsInGroup("skip_intro"))
                SetState(S::ShowPurchaseButtons);
            return true;
        case S::WaitforTardigradeDistantFlyby:
            advanceAfterDuration = 2;
            if (TardigradeRoot != nullptr) {
                engine::Tweens::Kill(*TardigradeRoot);
                // A tenth of the full size and a steady crossing make the flight look distant:
                // 1600 units in 2 seconds, just as long as the step.
                TardigradeRoot->SetLocalScale(0.1f);
                TardigradeRoot->SetLocalPosition({-800, 0});
                engine::Tweens::LocalMove(*TardigradeRoot, {800, 0}, 2);
            }
            return true;
        case S::WaitForTardigradeNearFlyby:
            advanceAfterDuration = 1;
            if (TardigradeRoot != nullptr) {
                engine::Tweens::Kill(*TardigradeRoot);
                TardigradeRoot->SetLocalScale(1);
                TardigradeRoot->SetLocalPosition({-1200, 0});
                engine::Tweens::LocalMove(*TardigradeRoot, {1200, 0}, 0.65f);
            }
            return true;
        case S::WaitForTardigradeZoomAtCamera:
            advanceAfterDuration = 4;
            if (TardigradeRoot != nullptr) {
                engine::Tweens::Kill(*TardigradeRoot);
                TardigradeRoot->SetLocalScale(0.01f);
                TardigradeRoot->SetLocalPosition({0, 0});
                // InExpo keeps the figure tiny for most of the 4 seconds and lets it grow mainly
                // at the end. The move to the place kept by ColdBoot takes the same time, so both
                // finish together.
                engine::Tweens::Scale(*TardigradeRoot, {1, 1}, 4).SetEase(engine::Ease::InExpo);
                engine::Tweens::LocalMove(*TardigradeRoot, tardigradeRootInitialPosition, 4);
            }
            return true;
        case S::WaitForBigBang: {
            advanceAfterDuration = 4;
            engine::Audio::PlayCue("on-big-bang");
            if (TutorialFadeOverlay != nullptr) {
                engine::Tweens::Kill(*TutorialFadeOverlay);
                TutorialFadeOverlay->color = engine::Color::White();
                tutorial_tweens::FadeTo(*TutorialFadeOverlay, 0.0f, 6.0f);
            }
            if (ui.ResourcesHudUI != nullptr) {
                engine::ui::RectTransform& hud = *ui.ResourcesHudUI;
                // The HUD's own place is read before the lift of 500 units, because it is the goal
                // of the way back. Two seconds of delay and one of sliding fit within the step's 4
                // seconds.
                const engine::Vec2 home = hud.anchoredPosition();
                hud.SetAnchoredPosition(home + engine::Vec2{0, 500});
                engine::Tweens::To<engine::Vec2>(
                    hud, [&hud] { return hud.anchoredPosition(); },
                    [&hud](engine::Vec2 v) { hud.SetAnchoredPosition(v); }, home, 1)
                    .SetDelay(2)
                    .SetEase(engine::Ease::OutCubic);
            }
            // The shake works on the first child and the hop below on its parent, so the two
            // motions add up instead of writing to the same position.
            if (Tardigrade != nullptr && Tardigrade->childCount() > 0)
                Shake(*Tardigrade->GetChild(0), 1, 25, 10);
            if (Tardigrade != nullptr) {
                // Stops the endless bob, which writes the same y. The hop takes 0.6 seconds (up,
                // pause, down), after which StartTardigradeBob can start afresh at the next entry.
                engine::Tweens::Kill(*Tardigrade);
                engine::Transform* body = Tardigrade;
                engine::Tweens::NewSequence(*body)
                    .Append(
                        engine::Tweens::LocalMoveY(*body, 125, 0.2f).SetEase(engine::Ease::OutQuad))
                    .Append(engine::Tweens::LocalMoveY(*body, 0, 0.2f)
                                .SetDelay(0.2f)
                                .SetEase(engine::Ease::InQuad));
            }
            return true;
        }
        case S::ShowEnergyDisplay:
            advanceAfterDuration = 1;
            After(0.2f, [this, &ui] { PlayAppearEffect(TransformOf(ui.EnergyUI)); });
            return true;
        case S::EnergyIntroText:
            SetDialogText(
                Helpers::LocalizeReplace(DialogLine(), "energy", EnergyReplacementText(1)));
            After(0.1f,
                  [this, &ui] { ShowTutorialArrow(TransformOf(ui.EnergyUI), kUnderCounter, 180); });
            return true;
        case S::ButtonIntroText:
            actionText = ActionLine();
            onDialogTextCompleted.push_back([this] { AdvanceStateFunc = [] { return true; }; });
            return true;
        case S::ShowPurchaseButtons:
            actionText = ActionLine();
            // This case sets no rule of its own: IntroFrameWork moves on once the first object has
            // been made. The speed is seconds per letter, so 0 adds no wait between letters.
            textUpdateSpeed = 0;
            targetStoreItem = store.GetListItemByObjectId(0);
            if (LowerOverlay != nullptr) {
                engine::Tweens::Kill(*LowerOverlay);
                tutorial_tweens::FadeTo(*LowerOverlay, 0.0f, 2.0f);
            }
            After(0.4f, [this] {
                if (targetStoreItem == nullptr) return;
                PlayAppearEffect(TransformOf(targetStoreItem->PurchaseButton));
                ShowTutorialArrow(&targetStoreItem->transform(), kOverCard);
            });
            return true;
        case S::WaitForFirstIncome: {
            targetStoreItem = store.GetListItemByObjectId(0);
            // The energy left after buying the first object: with 10 to start and a cost of 10 the
            // threshold is 0, and the first income beyond it ends the step. Without a config the
            // cost counts as 0.
            const double threshold = g.Config->StartingEnergy - (first ? first->InitialCost : 0);
            AdvanceStateFunc = [this, threshold] { return game->Energy() > threshold; };
            return true;
        }
        case S::ObserveIncome:
            SetDialogText(
                Helpers::LocalizeReplace(DialogLine(), "energy", EnergyReplacementText(2)));
            AdvanceStateFunc = [this] {
                // Using 1.999 instead of 2 forgives rounding in the summed energy. A second object
                // also ends the step, since paying for it could otherwise keep the energy below
                // the mark.
                return game->Energy() > 1.999 || ObjectsOfKind(*game, 0) > 1;
            };
            return true;
        case S::MakeMoreText: {
            SetDialogText(
                Helpers::LocalizeReplace(DialogLine(), "energy", EnergyReplacementText(1)));
            actionText = Helpers::LocalizeReplace(ActionLine(), "amount",
                                                  ObjectCountGoal(g) - ObjectsOfKind(g, 0));
            targetStoreItem = store.GetListItemByObjectId(0);
            if (targetStoreItem != nullptr)
                ShowTutorialArrow(&targetStoreItem->transform(), kOverCard);
            AdvanceStateFunc = [this] { return ObjectsOfKind(*game, 0) >= ObjectCountGoal(*game); };
            return true;
        }
        case S::WaitForDrag:
            // Drags made in earlier steps must not count, so the counter starts from zero.
            player.Stats.ObjectsDragged = 0;
            actionText = ActionLine();
            AdvanceStateFunc = [this] { return game->PlayerData->Stats.ObjectsDragged > 0; };
            return true;
        case S::ShowMergeCurrencyDisplay: {
            const int32_t coins = g.MergeCoins();
            std::string line = Helpers::LocalizeReplace(DialogLine(), "count", coins);
            SetDialogText(Helpers::LocalizeReplace(line, "merge-coin", MergeCoinName(coins)));
            After(0.1f, [this, &ui] {
                PlayAppearEffect(TransformOf(ui.MergeCoinUI));
                ShowTutorialArrow(TransformOf(ui.MergeCoinUI), kUnderCounter, 180);
            });
            return true;
        }
        case S::MergeCurrencyIntroText:
            // Switched on directly, because the layout by itself includes this counter only from
            // state 26 on.
            ShowObject(ui.MergeCoinUI, true);
            SetDialogText(Helpers::LocalizeReplace(DialogLine(), "merge-coin", MergeCoinName(2)));
            return true;
        case S::WaitForMoneyText: {
            ShowObject(ui.MergeCoinUI, true);
            targetStoreItem = store.GetListItemByObjectId(1);
            if (targetStoreItem != nullptr)
                ShowTutorialArrow(&targetStoreItem->transform(), kOverCard);
            std::string line = Helpers::LocalizeReplace(
                ActionLine(), "amount",
                DoubleExtension::ToLetterSuffix(second ? second->UnlockCost : 0));
            actionText = Helpers::LocalizeReplace(line, "energy", EnergyReplacementText(1));
            // The rule does not compare prices: it waits for the store to unlock the second
            // object, and a missing list item keeps it waiting.
            AdvanceStateFunc = [this] {
                ObjectStoreListItem* item = game->ObjectStoreManager->GetListItemByObjectId(1);
                return item != nullptr && !item->IsLocked();
            };
            return true;
        }
        case S::OnZoomAndWait: {
            const float zoom = g.UniverseManager->ZoomOutTime;
            advanceAfterDuration = zoom;
            // Spreads the typing over the whole zoom: 3 seconds and 60 visible letters give 0.05
            // seconds per letter. At least one letter is assumed, so an empty line does not divide
            // by zero.
            const int letters = std::max(1, Helpers::VisibleLength(DialogLine()));
            textUpdateSpeed = zoom / static_cast<float>(letters);
            if (TardigradeEmoteText != nullptr) {
                TardigradeEmoteText->text = Helpers::Localize("tutorial-emote-OnZoomAndWait");
                ShowElement(TardigradeEmoteText, true);
            }
            // The figure shrinks to one over the second object's scale ratio: 4 gives 0.25. A
            // missing config or a ratio that is not positive falls back to 1, which keeps full
            // size.
            const float ratio =
                second != nullptr && second->ScaleRatio > 0 ? second->ScaleRatio : 1;
            const engine::Vec2 to{1 / ratio, 1 / ratio};
            if (TardigradeRoot != nullptr) engine::Tweens::Scale(*TardigradeRoot, to, zoom);
            if (TardigradeSpeechBubble != nullptr)
                engine::Tweens::Scale(*TardigradeSpeechBubble, to, zoom);
            return true;
        }
        case S::OnZoomOutText:
            if (TardigradeRoot != nullptr) engine::Tweens::Scale(*TardigradeRoot, {1, 1}, 2);
            if (TardigradeSpeechBubble != nullptr)
                engine::Tweens::Scale(*TardigradeSpeechBubble, {1, 1}, 2);
            return true;
        case S::WaitForMerges:
        case S::WaitForMergesAndManipulate: {
            std::string line = Helpers::LocalizeReplace(DialogLine(), "object",
                                                        first != nullptr ? first->Name() : "");
            SetDialogText(Helpers::LocalizeReplace(line, "new-object",
                                                   second != nullptr ? second->Name() : ""));
            UpdateMergeActionText();
            // Two states share this case and differ in where they stop. GetMergeCountRemaining
            // falls by 2 per coin gained, so WaitForMerges ends 5 coins short of the target and
            // the other state ends at the target itself.
            const int32_t until = state == S::WaitForMerges ? 10 : 0;
            AdvanceStateFunc = [this, until] { return GetMergeCountRemaining() <= until; };
            return true;
        }
        case S::WaitUntilGizmoTabSelected:
            SetDialogText(Helpers::LocalizeReplace(DialogLine(), "merge-coin",
                                                   MergeCoinName(g.MergeCoins())));
            actionText = ActionLine();
            ShowTabArrow(TabName::Gizmos);
            AdvanceStateFunc = [this] {
                return game->UIManager->SelectedTabName() == TabName::Gizmos;
            };
            return true;
        case S::WaitUntilGizmoAdded:
            actionText = ActionLine();
            // There is no rule in this case; IntroFrameWork looks for the first gizmo and moves
            // on.
            if (GizmoListItem* item = FirstGizmoUI())
                ShowTutorialArrow(&item->transform(), kOverCard);
            return true;
        case S::WaitUntilPowerTabSelected:
            actionText = ActionLine();
            ShowTabArrow(TabName::Powers);
            AdvanceStateFunc = [this] {
                return game->UIManager->SelectedTabName() == TabName::Powers;
            };
            return true;
        case S::WaitUntilPowerActivated:
            if (!g.PowerManager->PowerListItems.empty())
                ShowTutorialArrow(&g.PowerManager->PowerListItems.front()->transform(), kOverCard);
            actionText = ActionLine();
            AdvanceStateFunc = [this] { return game->PowerManager->IncomeModifierCount > 0; };
            return true;
        case S::WaitUntilNoPowerupsActive:
            AdvanceStateFunc = [this] { return game->PowerManager->IncomeModifierCount <= 0; };
            return true;
        case S::PressBonusIncomeButton:
            // The button sits at the top edge: the arrow points up at it from
            // below, as at the counters, where it stays on screen.
            ShowTutorialArrow(g.BonusIncomeManager->BonusIncomeButton, kUnderCounter, 180);
            SetDialogText(
                Helpers::LocalizeReplace(DialogLine(), "energy", EnergyReplacementText(1)));
            actionText = ActionLine();
            AdvanceStateFunc = [this] {
                BonusIncomeDialog* dialog = game->UIManager->BonusIncomeDialog;
                return dialog != nullptr && dialog->IsShowing() && dialog->enabled();
            };
            return true;
        case S::ActivateBonusIncome:
            if (BonusIncomeDialog* dialog = ui.BonusIncomeDialog)
                ShowTutorialArrow(TransformOf(dialog->GemButton), kOverButton);
            AdvanceStateFunc = [this] {
                return game->BonusIncomeManager->BoostTimeRemaining() > 0;
            };
            return true;
        case S::WaitCloseBonusIncomeDialog:
            if (BonusIncomeDialog* dialog = ui.BonusIncomeDialog)
                ShowTutorialArrow(TransformOf(dialog->CloseButton), kOverButton);
            AdvanceStateFunc = [this] {
                BonusIncomeDialog* dialog = game->UIManager->BonusIncomeDialog;
                // A missing dialog counts as closed, so the step cannot wait for something that
                // will not come.
                return dialog == nullptr || !dialog->IsShowing();
            };
            return true;
        case S::Explain2xIncome:
            SetDialogText(
                Helpers::LocalizeReplace(DialogLine(), "energy", EnergyReplacementText(1)));
            return true;
        case S::ExplainLongTermGoal:
            HideTutorialArrow();
            return true;
        case S::ExplainPushPermissionIos:
            // No permission to ask for on the desktop.
            SetState(S::WaitForPrivacyConsent);
            return true;
        case S::WaitForPrivacyConsent:
            trackAnalyticsOnStateExit = true;
            // TutorialStart already set the agreement to true, so it must be taken back before the
            // dialog shows, or the rule below would end the step at once. Without the dialog it
            // does just that at the next Update.
            if (g.Config->ShowPrivacyDialog && Prompts != nullptr) {
                player.AgreedToPolicies = false;
                Prompts->ShowPrivacyDialog();
            } else {
                player.AgreedToPolicies = true;
            }
            AdvanceStateFunc = [this] { return game->PlayerData->AgreedToPolicies; };
            return true;
        case S::TutorialEnd:
            trackAnalyticsOnStateExit = true;
            HideTutorialArrow();
            // Must come before SetState, so that the save made there already holds the completed
            // flag. Disabled is entered within that call, and the lines after it still run.
            player.IntroTutorialCompleted = true;
            SetState(S::Disabled);
            ui.SetUpBannerAd(1);
            if (g.AttributionManager != nullptr)
                g.AttributionManager->TrackCustomEvent("finish_tutorial");
            return true;
        default:
            // States without a case, which need no more than their line and its trigger, are still
            // claimed here; a number outside the introduction goes on to EnterSideState.
            return IsIntro(Number(state));
    }
}

// ---------------------------------------------------------------- every frame

void TutorialManager::IntroFrameWork(TutorialState state) {
    // Update calls this when the rule has not moved the state on in this frame. It serves states
    // that must watch the world or refresh their texts; a case that calls Advance returns at once,
    // because the state has then changed.
    Game& g = *game;
    switch (state) {
        case S::ShowPurchaseButtons: {
            std::vector<MergeableObject*> objects =
                g.MergeableObjectManager->GetMergeableObjectsInUniverse(0);
            if (objects.empty()) return;
            MergeableObject& object = *objects.front();
            // As long as there is a creation effect, the new object is held at 600 units up and
            // the effect is moved onto it, frame after frame.
            if (engine::GameObject* made = MergeableObjectManager::CreateEffect.Get()) {
                object.transform().SetLocalPosition({0, 600});
                made->transform().SetPosition(object.transform().position());
            }
            if (object.State() != MergeableObjectState::Normal) return;
            const engine::Vec2 at = object.RelativePosition();
            // The push goes towards the middle: an object at x = 0 and above the middle gets (1,
            // -0.2), mostly sideways and slightly down.
            object.SetVelocityDirection({at.x > 0 ? -1.0f : 1.0f, at.y > 0 ? -0.2f : 0.2f});
            Advance();
            return;
        }
        case S::MakeMoreText:
            // While the typewriter runs, the text is left to it. After that both texts are built
            // anew in each frame, which keeps the missing amount in step with the purchases.
            if (IsTyping()) return;
            narratorText =
                Helpers::LocalizeReplace(DialogLine(), "energy", EnergyReplacementText(1));
            // Only a line spoken by the player belongs in this element. The -1 lifts the
            // typewriter's limit on visible letters, so the rewritten line shows whole.
            if (NarratorText != nullptr && DialogLocaleConfig().Speaker == LocaleContext::Player) {
                NarratorText->text = narratorText;
                NarratorText->maxVisibleCharacters = -1;
            }
            actionText = Helpers::LocalizeReplace(ActionLine(), "amount",
                                                  ObjectCountGoal(g) - ObjectsOfKind(g, 0));
            ShowActionText();
            return;
        case S::WaitForDrag:
            if (g.UIManager->IsDraggingObject()) {
                ShowElement(TardigradeSpeechBubble, false);
                if (ActionText != nullptr) ActionText->text.clear();
            }
            return;
        case S::WaitForMerges:
        case S::WaitForMergesAndManipulate: {
            if (IsTyping()) return;
            UpdateMergeActionText();
            ShowActionText();
            GizmoListItem* gizmo = FirstGizmoUI();
            const bool short_of_coins = gizmo != nullptr && g.MergeCoins() < gizmo->MergeCoinCost();
            // A late hint: after 10 seconds with too few coins for the first gizmo, the arrow
            // points at the first store card. Entering the state hid the arrow, and the IsShowing
            // test keeps it from being pointed anew in each frame.
            if (short_of_coins && StateElapsedRealTime() > 10 && TutorialArrow != nullptr &&
                !TutorialArrow->IsShowing()) {
                if (ObjectStoreListItem* item = g.ObjectStoreManager->GetListItemByObjectId(0))
                    ShowTutorialArrow(&item->transform(), {0, 200});
            }
            return;
        }
        case S::WaitUntilGizmoAdded: {
            GizmoManager& gizmos = *g.GizmoManager;
            if (gizmos.AllGizmos.empty()) return;
            // The effect is looked up by name and may be missing. It gets the same local position
            // as the gizmo, so that the two appear together.
            if (gizmos.GizmoRoot != nullptr)
                if (engine::Transform* appear =
                        gizmos.GizmoRoot->Find(GizmoManager::AppearEffectName))
                    appear->SetLocalPosition({0, 350});
            gizmos.AllGizmos.front()->transform().SetLocalPosition({0, 350});
            Advance();
            return;
        }
        default:
            return;
    }
}

}  // namespace game
