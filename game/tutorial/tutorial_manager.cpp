/*
 * Drives the tutorial as a state machine whose state is kept in the player's data and saved as it
 * changes. Entering a state clears what the last one left, builds the layout, stores the line,
 * runs the state's set-up, then starts the typewriter and settles the rule for moving on. Update
 * asks that rule, AdvanceStateFunc, and goes on to the next state by number, so the order of the
 * enum is the order of the tutorial. Set-ups can also jump by calling SetState themselves, and a
 * serial number raised at each entry keeps delayed work from reaching a later state.
 */
#include "game/tutorial/tutorial_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/render/particle_system.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_manager.h"
#include "game/analytics/attribution_manager.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/core/test_group_manager.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/income_tracker.h"
#include "game/economy/power_manager.h"
#include "game/gizmos/gizmo_list_item.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/locale/locale_manager.h"
#include "game/numbers/double_extension.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/resume_manager.h"
#include "game/review/review_prompts.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_tweens.h"
#include "game/ui/bonus_income_dialog.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/touch_manager.h"
#include "game/universe/universe_manager.h"
#include "game/util/helpers.h"

namespace game {
namespace {

using S = TutorialState;

int32_t Number(TutorialState state) {
    return static_cast<int32_t>(state);
}

bool IsIntro(int32_t state) {
    return state >= Number(S::TutorialStart) && state <= Number(S::TutorialEnd);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void TutorialManager::Initialize() {
    dialogTextTweener.Stop();
    if (NarratorText != nullptr) NarratorText->text.clear();
    if (ActionText != nullptr) ActionText->text.clear();
    const bool first = coldBoot;
    if (coldBoot) {
        coldBoot = false;
        ColdBoot();
    }
    // Puts the stored state through the full entry, which is how a saved game picks up its step
    // again. ColdBoot must have run by then, since set-ups use the position it keeps.
    SetState(game->PlayerData->TutorialState);
    // A new game that starts with the tutorials done opens where the
    // introduction would have left it: on the object store.
    PersistenceManager* persistence = game->PersistenceManager;
    if (first && State() == S::Disabled && persistence != nullptr &&
        persistence->ResumeManager != nullptr && persistence->ResumeManager->IsNewInstall())
        game->UIManager->ShowObjectStore();
}

void TutorialManager::ColdBoot() {
    if (Verbose) VerboseStateChanges = true;
    // Must be read before a set-up moves the root: the flybys leave it far to the side, and the
    // zoom towards the camera ends at this place.
    if (TardigradeRoot != nullptr) tardigradeRootInitialPosition = TardigradeRoot->localPosition();
    // The pulse has no end, so starting it twice would stack a second pair of tweens on the same
    // text; the flag prevents that.
    if (ActionText != nullptr && !actionTextAnimated) {
        actionTextAnimated = true;
        engine::Tweens::Scale(ActionText->transform(), {1.1f, 1.1f}, 0.75f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
        tutorial_tweens::ColorTo(*ActionText, engine::Color::White(), 0.75f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
    // Subscribed in the one-time part, because Initialize can run again and doubled handlers would
    // answer an event twice.
    EventManager& events = *game->EventManager;
    events.onPlayerPrestiged.Subscribe(this, &TutorialManager::CheckOnPlayerPrestiged);
    events.onObjectReadyToZap.Subscribe(this, &TutorialManager::CheckOnObjectReadyToZap);
    events.onObjectsMerged.Subscribe(this, &TutorialManager::CheckRandomOfferTutorial);
    events.onObjectUnlocked.Subscribe(this, &TutorialManager::CheckPrestigeReady);
}

void TutorialManager::SetState(TutorialState value) {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    // The data must be written before the switch, because a set-up may call SetState itself and
    // the inner call has to have the last word. Entering TutorialStart, for example, ends with
    // WaitForFade in the data; written afterwards, the outer call would put TutorialStart back.
    game->PlayerData->TutorialState = value;
    StateMachine<TutorialState>::SetState(value);
    // Every step is kept at once: a game killed now resumes at this step
    // (during a resume the save waits until the resume is done).
    if (game->PersistenceManager != nullptr) game->PersistenceManager->SaveGame();
}

void TutorialManager::SkipTutorial() {
    // The jump runs the end state's set-up, so a skipped introduction is marked as completed like
    // a finished one and lands in Disabled.
    SetState(S::TutorialEnd);
    HideTutorialArrow();
}

// ---------------------------------------------------------------- entering and leaving

void TutorialManager::EnterState() {
    const TutorialState entered = State();
    // Counting up first voids the work that After still holds for the previous entry, even when
    // the same state is entered again.
    ++entrySerial;
    // 1. A clean slate.
    trackAnalyticsOnStateExit = false;
    textUpdateSpeed = kDefaultTextUpdateSpeed;
    // Until the set-up or AfterEntry gives a rule, the state stays where it is. This reset has to
    // come first, as the later steps fill these same members.
    AdvanceStateFunc = [] { return false; };
    onDialogTextCompleted.clear();
    advanceAfterDuration = 0;
    narratorText.clear();
    actionText.clear();
    tardigradeText.clear();
    if (ActionText != nullptr) ActionText->text.clear();
    if (NarratorText != nullptr) NarratorText->text.clear();
    dialogTextTweener.Stop();
    nextButtonClicked = false;
    // 2. The layout; 3. the state's line; 4. its own set-up.
    ApplyUIContext(Number(entered));
    SetDialogText(DialogLocaleConfig().Text());
    if (!EnterIntroState(entered)) EnterSideState(entered);
    // A set-up that moved on at once has had the new state entered in full.
    if (State() != entered) return;
    AfterEntry();
}

void TutorialManager::ExitState() {
    // Runs while State() still names the state being left, and reports it only if its entry set
    // the flag.
    if (!trackAnalyticsOnStateExit || game->AnalyticsManager == nullptr) return;
    const TutorialState left = State();
    game->AnalyticsManager->LogEvent(
        AnalyticsEvent::TutorialStep,
        {{"step_complete", EnumName(left)}, {"step_number", static_cast<int64_t>(Number(left))}});
}

// Turns what the set-up has stored into what the player sees and waits for. The set-up's own
// AdvanceStateFunc stays in force unless the line's trigger, or a duration, puts another in its
// place.
void TutorialManager::AfterEntry() {
    const LocaleElement dialog = DialogLocaleConfig();
    if (dialog.Speaker != LocaleContext::Null) {
        const bool player =
            dialog.Speaker == LocaleContext::Player || dialog.Observer == LocaleContext::Player;
        ShowElement(NarratorText, player);
        if (!narratorText.empty()) {
            ShowElement(TardigradeSpeechBackground, true);
            dialogTextTweener.Start(NarratorText, narratorText, textUpdateSpeed, "typewriter");
        }
        const bool tardigrade = dialog.Speaker == LocaleContext::Tardigrade ||
                                dialog.Observer == LocaleContext::Tardigrade;
        ShowElement(TardigradeRoot, tardigrade);
        ShowElement(TardigradeSpeechBubble, !tardigradeText.empty());
        if (!tardigradeText.empty()) {
            // The narrator's line (if any) shows whole: one typewriter at a time.
            if (NarratorText != nullptr) NarratorText->maxVisibleCharacters = -1;
            dialogTextTweener.Start(TardigradeSpeechText, tardigradeText, textUpdateSpeed,
                                    "typewriter-tardigrade");
        }
    }
    switch (dialog.NextTrigger) {
        case DialogTrigger::Custom:
            trackAnalyticsOnStateExit = true;
            break;
        case DialogTrigger::NextButton:
            AdvanceStateFunc = [this] { return AdvanceAfterNextButtonClicked(); };
            onDialogTextCompleted.push_back([this] { ShowActionButton(); });
            break;
        case DialogTrigger::Tap:
            // The rule is put in place only when the line is typed out. Until then a tap speeds up
            // the typing in Update and does not end the state.
            onDialogTextCompleted.push_back(
                [this] { AdvanceStateFunc = [this] { return AdvanceAfterTapAnywhere(); }; });
            break;
        case DialogTrigger::Null:
        case DialogTrigger::None:
            // With a duration of 0 the rule given by the set-up stands.
            if (advanceAfterDuration > 0)
                AdvanceStateFunc = [this] { return AdvanceAfterStateDuration(); };
            break;
        default:
            engine::Log::Warning("Unhandled DialogTrigger: " + EnumName(dialog.NextTrigger));
            break;
    }
    if (!actionText.empty()) {
        trackAnalyticsOnStateExit = true;
        onDialogTextCompleted.push_back([this] { ShowActionText(); });
    }
    // A state with nothing to type has its line "typed out" at once.
    if (dialogTextTweener.IsRunning())
        dialogTextTweener.OnComplete([this] { DialogTextCompleted(); });
    else
        DialogTextCompleted();
}

void TutorialManager::DialogTextCompleted() {
    // A callback may add to the list (the tap rule does not, but be safe).
    std::vector<OnDialogTextCompleted> callbacks = onDialogTextCompleted;
    // Callbacks from the set-up come first, then the trigger's, then the action text. Looping over
    // the copy also holds up if a callback changes the state, as EnterState clears the list.
    for (const OnDialogTextCompleted& callback : callbacks)
        if (callback) callback();
}

// ---------------------------------------------------------------- the rules

bool TutorialManager::AdvanceAfterNextButtonClicked() {
    // Reading the click uses it up, so one press moves on by one state only.
    const bool clicked = nextButtonClicked;
    nextButtonClicked = false;
    return clicked;
}

bool TutorialManager::AdvanceAfterStateDuration() const {
    return StateElapsedTime() > advanceAfterDuration;
}

bool TutorialManager::AdvanceAfterTapAnywhere() {
    return game->TouchManager != nullptr && game->TouchManager->HasTapped();
}

void TutorialManager::Advance() {
    // Relies on states numbered without gaps in playing order. A state put in between also shifts
    // the numbers that ApplyUIContext compares against.
    SetState(static_cast<TutorialState>(Number(State()) + 1));
}

void TutorialManager::Update() {
    if (State() == S::Disabled) return;
    // The typewriter goes first, so a line that ends in this frame can put its rule in place
    // before the test below. Unscaled time keeps it typing while game time is slowed or stopped.
    dialogTextTweener.Step(engine::Time::unscaledDeltaTime());
    if (AdvanceStateFunc && AdvanceStateFunc()) {
        // The frame ends here after a change, so the new state's frame work waits for the next
        // Update.
        Advance();
        return;
    }
    if (dialogTextTweener.IsRunning() && game->TouchManager != nullptr &&
        game->TouchManager->HasTapped())
        dialogTextTweener.SetTimeScale(kTypingSpeedUp);
    const TutorialState state = State();
    if (IsIntro(Number(state)))
        IntroFrameWork(state);
    else
        SideStateFrameWork(state);
}

int32_t TutorialManager::GetMergeCountRemaining() const {
    // Counts two merges for each coin still missing: with a target of 10 and 3 coins gained it
    // gives 14. It works from the coins held now, so spending some raises it again, and it goes
    // below zero past the target.
    const int32_t gained = game->MergeCoins() - game->Config->StartingMergeCoins;
    return 2 * (mergeCountTarget - gained);
}

// ---------------------------------------------------------------- texts

LocaleElement TutorialManager::DialogLocaleConfig() const {
    // The key follows the current state, as in "tutorial-WaitForFade", so the same call gives
    // another line once the state has changed. Without a locale manager the line is empty.
    const LocaleManager* locale = LocaleManager::Instance;
    if (locale == nullptr) return LocaleElement{.Texts = {""}};
    return locale->GetLocaleElement("tutorial-" + EnumName(State()), std::string()).value();
}

LocaleElement TutorialManager::ActionLocaleConfig() const {
    const LocaleManager* locale = LocaleManager::Instance;
    if (locale == nullptr) return LocaleElement{.Texts = {""}};
    return locale->GetLocaleElement("tutorial-action-" + EnumName(State()), std::string()).value();
}

std::string TutorialManager::DialogLine() const {
    return DialogLocaleConfig().Text();
}

std::string TutorialManager::ActionLine() const {
    return ActionLocaleConfig().Text();
}

void TutorialManager::SetDialogText(const std::string& line) {
    // Only stores the line under the current state's speaker; AfterEntry types it, so the last
    // call during an entry wins. Null leaves everything alone, while None hides both figures.
    const LocaleContext speaker = DialogLocaleConfig().Speaker;
    switch (speaker) {
        case LocaleContext::Null:
            return;
        case LocaleContext::None:
            ShowElement(NarratorText, false);
            ShowElement(TardigradeRoot, false);
            return;
        case LocaleContext::Player:
            narratorText = line;
            return;
        case LocaleContext::Tardigrade:
            tardigradeText = line;
            return;
        default:
            engine::Log::Warning("Unhandled speaker context: " + EnumName(speaker));
            return;
    }
}

std::string TutorialManager::EnergyReplacementText(double amount) const {
    // The amount only picks the word form: 1 stays 1, and anything else, 0 and 0.5 included, is
    // passed on as 2 for the plural.
    const int32_t quantity = amount == 1 ? 1 : 2;
    if (DialogLocaleConfig().Speaker == LocaleContext::Tardigrade)
        return Helpers::WrapInColorTag(Helpers::ToHumanReadable(ResourceType::Energy, quantity),
                                       kTardigradeEnergyColor);
    return Helpers::ToHumanReadableWithColor(ResourceType::Energy, quantity);
}

std::string TutorialManager::MergeCoinName(int32_t amount) const {
    return Helpers::ToHumanReadableWithColor(ResourceType::MergeCoin, amount == 1 ? 1 : 2);
}

void TutorialManager::UpdateMergeActionText() {
    const int32_t count = GetMergeCountRemaining();
    std::string line = Helpers::LocalizeReplace(ActionLine(), "count", count);
    const ObjectConfig* first = game->MergeableObjectManager->GetObjectConfig(0);
    line = Helpers::LocalizeReplace(line, "object-name", first != nullptr ? first->Name() : "");
    line = Helpers::LocalizeReplace(line, "s", count == 1 ? "" : "s");
    actionText = line;
}

GizmoListItem* TutorialManager::FirstGizmoUI() {
    // Kept once found, since IntroFrameWork asks for it frame after frame. A failed search is not
    // kept, so the list may be filled later.
    if (mFirstGizmoUI != nullptr) return mFirstGizmoUI;
    GizmoManager* gizmos = game->GizmoManager;
    if (gizmos == nullptr || gizmos->GizmoListRoot == nullptr) return nullptr;
    for (engine::Transform* child : gizmos->GizmoListRoot->children())
        if (auto* item = child->gameObject().GetComponent<GizmoListItem>()) {
            mFirstGizmoUI = item;
            break;
        }
    return mFirstGizmoUI;
}

// ---------------------------------------------------------------- screen

void TutorialManager::ShowObject(engine::GameObject* object, bool show) {
    // SetActive is called only on a real change, so layouts can be applied again and again without
    // switching objects needlessly. Links that are not set are skipped.
    if (object != nullptr && object->activeSelf() != show) object->SetActive(show);
}

void TutorialManager::ShowElement(engine::Component* element, bool show) {
    if (element != nullptr) ShowObject(&element->gameObject(), show);
}

void TutorialManager::ShowElement(engine::Transform* element, bool show) {
    if (element != nullptr) ShowObject(&element->gameObject(), show);
}

void TutorialManager::ShowTutorialArrow(engine::Transform* target, engine::Vec2 offset,
                                        float rotation) {
    if (TutorialArrow == nullptr || target == nullptr) return;
    TutorialArrow->PointAt(target, offset, rotation);
}

void TutorialManager::ShowTabArrow(BottomTabs::TabName tab) {
    UIManager* ui = game->UIManager;
    if (ui == nullptr || ui->BottomTabs == nullptr) return;
    BottomTab* found = ui->BottomTabs->FindTab(tab);
    if (found != nullptr && found->TabContent != nullptr)
        ShowTutorialArrow(&found->TabContent->transform(), {0, 120});
}

void TutorialManager::HideTutorialArrow() {
    if (TutorialArrow != nullptr) TutorialArrow->Hide();
}

void TutorialManager::ShowActionText() {
    if (ActionText != nullptr) ActionText->text = actionText;
}

void TutorialManager::ShowActionButton() {
    if (TutorialActionIcon == nullptr) return;
    ShowElement(TutorialActionIcon, true);
    // Stopping an earlier fade and going back to alpha 0 lets the icon fade in from nothing on a
    // repeat as well.
    engine::Tweens::Kill(*TutorialActionIcon);
    TutorialActionIcon->color = engine::Color::White().WithAlpha(0);
    tutorial_tweens::FadeTo(*TutorialActionIcon, 1.0f, 1.5f);
}

void TutorialManager::HidePerStateElements() {
    // Runs at the start of each entry except that of Disabled, so a state must show again what it
    // still wants of these.
    HideTutorialArrow();
    ShowElement(TutorialActionIcon, false);
    ShowElement(TardigradeSpeechBubble, false);
    ShowElement(TardigradeEmoteText, false);
    ShowElement(TardigradeSpeechBackground, false);
}

void TutorialManager::BaseTutorialModeUI() {
    UIManager& ui = *game->UIManager;
    // Strips the screen down to the tutorial's bare set, to which ApplyUIContext adds pieces back
    // by state number.
    ui.HideBottomTabs();
    ui.HideLowerContentUI();
    ShowObject(ui.EnergyUI, false);
    ShowObject(ui.MergeCoinUI, false);
    ShowObject(ui.GemsUI, false);
    ShowObject(IdleIncomeUI, false);
    ShowObject(ui.OptionsButton, false);
    ShowObject(ui.PowerStoreButton, false);
    ShowObject(ui.HighScoresButton, false);
    if (ui.PrestigeIcon != nullptr) ShowObject(&ui.PrestigeIcon->gameObject(), false);
    if (game->BonusIncomeManager != nullptr && game->BonusIncomeManager->BonusIncomeButton)
        ShowObject(&game->BonusIncomeManager->BonusIncomeButton->gameObject(), false);
    for (engine::GameObject* arrow : StoreArrowObjects) ShowObject(arrow, false);
    ShowElement(NarratorText, true);
    ShowElement(ActionText, true);
    ShowElement(TutorialFadeOverlay, true);
    ShowElement(LowerOverlay, false);
    ShowElement(TardigradeRoot, false);
    HidePerStateElements();
    if (ui.UpperHudLayoutGroup != nullptr) ShowElement(ui.UpperHudLayoutGroup, true);
    baseUiLoaded = true;
}

void TutorialManager::NormalModeUI() {
    // Also runs when a game starts with the tutorial already done, so it hides the tutorial's
    // elements itself instead of relying on earlier states to have done so.
    UIManager& ui = *game->UIManager;
    ui.ShowBottomTabs();
    ShowObject(ui.EnergyUI, true);
    ShowObject(ui.MergeCoinUI, true);
    ShowObject(ui.GemsUI, true);
    ShowObject(ui.PowerStoreButton, true);
    ShowObject(IdleIncomeUI, true);
    ShowObject(ui.OptionsButton, true);
    if (ui.PrestigeIcon != nullptr) ShowObject(&ui.PrestigeIcon->gameObject(), true);
    if (game->BonusIncomeManager != nullptr && game->BonusIncomeManager->BonusIncomeButton)
        ShowObject(&game->BonusIncomeManager->BonusIncomeButton->gameObject(), true);
    for (engine::GameObject* arrow : StoreArrowObjects) ShowObject(arrow, true);
    if (ui.HighScoresButton != nullptr) ui.UpdateHighScoreButton();
    ShowElement(NarratorText, false);
    ShowElement(ActionText, false);
    ShowElement(TutorialActionIcon, false);
    ShowElement(TutorialFadeOverlay, false);
    ShowElement(LowerOverlay, false);
    ShowElement(TardigradeRoot, false);
    ShowElement(TardigradeSpeechBubble, false);
    ShowElement(TardigradeEmoteText, false);
    ShowElement(TardigradeFlightParticles, false);
    ShowElement(TardigradeSpeechBackground, false);
    if (ui.UpperHudLayoutGroup != nullptr) {
        ShowElement(ui.UpperHudLayoutGroup, true);
        ui.UpperHudLayoutGroup->SetEnabled(true);
    }
}

void TutorialManager::PlayAppearEffect(engine::Transform* element) {
    if (element == nullptr) return;
    engine::Audio::PlayCue("ui-appear");
    UIManager* ui = game->UIManager;
    if (!AppearEffectTemplate.build || ui == nullptr || ui->DoodadRoot == nullptr) return;
    engine::GameObject& made =
        Helpers::InstantiatePooledObject(AppearEffectTemplate, ui->DoodadRoot);
    engine::Vec2 centre = element->position();
    // For a UI rectangle the position is its pivot, which need not be the middle. The mean of two
    // opposite corners is: (0, 0) and (200, 80) give (100, 40).
    if (const engine::ui::RectTransform* rect = element->AsRectTransform()) {
        engine::Vec2 corners[4];
        rect->GetWorldCorners(corners);
        centre = (corners[0] + corners[2]) * 0.5f;
    }
    made.transform().SetPosition(centre);
    effect = &made;
}

void TutorialManager::StartTardigradeBob() {
    // Called again as later states are entered, so a running bob must be left alone. Another tween
    // on the figure, such as the hop of the big bang, also holds the bob back until a later entry.
    if (Tardigrade == nullptr || engine::Tweens::IsTweening(*Tardigrade)) return;
    // Starting from y = 0 makes the swing run between 0 and 50, wherever the figure was left; x is
    // kept.
    Tardigrade->SetLocalPosition({Tardigrade->localPosition().x, 0});
    engine::Tweens::LocalMoveY(*Tardigrade, 50, 1.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
}

void TutorialManager::After(float seconds, std::function<void()> work) {
    // The serial is copied now and compared when the time is up: work asked for at entry 7 does
    // nothing if entry 8 has happened since.
    const int serial = entrySerial;
    engine::Tweens::NewSequence(engine::TweenTarget(this, *this))
        .AppendInterval(seconds)
        .AppendCallback([this, serial, work = std::move(work)] {
            // Only for the entry that asked: a later state has its own set-up.
            if (serial == entrySerial && State() != S::Disabled) work();
        });
}

}  // namespace game
