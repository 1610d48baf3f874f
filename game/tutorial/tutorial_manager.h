#pragma once
// The scripted tutorial: the introduction a new player is walked through
// (states 1 to 47) and the side tutorials that start when the game first
// reaches certain points (48 to 72). Every state shares one machinery:
// entering and leaving, the dialog and action lines from the locale sheet
// ("tutorial-" and "tutorial-action-" + the state's name), the typewriter,
// the arrow, the step analytics event, the screen layout of each state and
// the rule that moves the state on.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/locale/locale_element.h"
#include "game/tutorial/tutorial_state.h"
#include "game/tutorial/tutorial_typewriter.h"
#include "game/ui/bottom_tabs.h"
#include "game/util/object_pool.h"
#include "game/util/state_machine.h"

namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class Game;
class GizmoListItem;
class ObjectStoreListItem;
class ReviewPrompts;
class TouchManager;
class TutorialArrow;
class UIManager;

class TutorialManager : public StateMachine<TutorialState> {
public:
    /// Objects of the first kind the player is asked to have in MakeMoreText.
    static constexpr int32_t objectCountTarget = 20;
    /// The Merge Coin gain the merge count of WaitForMerges is based on.
    static constexpr int32_t mergeCountTarget = 15;
    /// Seconds per letter of the typewriter unless a state says otherwise.
    static constexpr float kDefaultTextUpdateSpeed = 0.035f;
    /// How much faster the typing runs once the player taps.
    static constexpr float kTypingSpeedUp = 4;
    /// The colour of the Energy name in the tardigrade's lines.
    static constexpr const char* kTardigradeEnergyColor = "#FFAC00";

    using OnDialogTextCompleted = std::function<void()>;

    /// The game root; set with the scene.
    game::Game* game = nullptr;
    bool Verbose = false;

    // ------------------------------------------------------------ scene references
    // Set with the scene (game/scene/tutorial_scene); any may be null.

    /// The narrator's (the player's own voice) lines and the short instruction.
    engine::ui::Text* NarratorText = nullptr;
    engine::ui::Text* ActionText = nullptr;
    /// Darkens the store area at the bottom of the screen.
    engine::ui::Image* LowerOverlay = nullptr;
    game::TutorialArrow* TutorialArrow = nullptr;
    /// The next button's picture; fades in once a line waiting for it is typed out.
    engine::ui::Image* TutorialActionIcon = nullptr;
    /// Full screen: the fade from black and the white flash of the big bang.
    engine::ui::Image* TutorialFadeOverlay = nullptr;
    /// The tardigrade as a whole, its hopping body and its speech bubble.
    engine::ui::RectTransform* TardigradeRoot = nullptr;
    engine::ui::RectTransform* Tardigrade = nullptr;
    engine::ui::RectTransform* TardigradeSpeechBubble = nullptr;
    /// The panel behind the narrator's lines.
    engine::ui::Image* TardigradeSpeechBackground = nullptr;
    engine::ui::Text* TardigradeSpeechText = nullptr;
    /// A small text beside the tardigrade ("!", a gasp).
    engine::ui::Text* TardigradeEmoteText = nullptr;
    /// The trail behind the tardigrade while it flies.
    engine::ParticleSystem* TardigradeFlightParticles = nullptr;
    /// The income rate's pill under the counters.
    engine::GameObject* IdleIncomeUI = nullptr;
    /// The store list's edge arrows (hidden in the bare layout).
    std::vector<engine::GameObject*> StoreArrowObjects;
    /// The privacy dialog's way in (the introduction's last question).
    ReviewPrompts* Prompts = nullptr;
    /// The short sparkle of the "appear" effect (made under the UI manager's DoodadRoot).
    ObjectTemplate AppearEffectTemplate;

    // ------------------------------------------------------------ per-state fields

    /// The store card the current state points at.
    ObjectStoreListItem* targetStoreItem = nullptr;
    /// The last "appear" effect spawned.
    engine::Ref<engine::GameObject> effect;
    /// What moves the current state on; evaluated once a frame.
    std::function<bool()> AdvanceStateFunc;
    /// Above 0 (and no other rule): the state moves on after this much game time.
    float advanceAfterDuration = 0;
    bool nextButtonClicked = false;
    /// The current state's texts for the three places.
    std::string actionText;
    std::string tardigradeText;
    std::string narratorText;
    bool trackAnalyticsOnStateExit = false;
    /// Seconds per letter.
    float textUpdateSpeed = kDefaultTextUpdateSpeed;
    /// Called once the current dialog line has been typed out.
    std::vector<OnDialogTextCompleted> onDialogTextCompleted;
    /// The tardigrade's local position as laid out, recorded at the cold boot.
    engine::Vec2 tardigradeRootInitialPosition;
    bool baseUiLoaded = false;

    // ------------------------------------------------------------ lifecycle

    /// Every start and return to the foreground, after the UI manager: the
    /// texts emptied, the cold boot once, then the saved state entered again.
    void Initialize();
    /// Activates the tutorial, writes the state to the save, then changes it.
    void SetState(TutorialState value) override;
    /// Jumps to TutorialEnd from any state.
    void SkipTutorial();
    void OnClickNextButton() { nextButtonClicked = true; }

    // ------------------------------------------------------------ the rules

    bool AdvanceAfterNextButtonClicked();
    bool AdvanceAfterStateDuration() const;
    bool AdvanceAfterTapAnywhere();

    /// 2 × (mergeCountTarget − Merge Coins gained since the start); below 0 once passed.
    int32_t GetMergeCountRemaining() const;

    /// The locale entries of the current state.
    LocaleElement DialogLocaleConfig() const;
    LocaleElement ActionLocaleConfig() const;
    /// Routes a dialog line by the current dialog entry's speaker.
    void SetDialogText(const std::string& line);
    /// The Energy name for `amount` (singular for 1) in its colour tag.
    std::string EnergyReplacementText(double amount) const;
    /// The first gizmo card of the gizmo store, looked up once.
    GizmoListItem* FirstGizmoUI();

    // ------------------------------------------------------------ screen

    void ShowTutorialArrow(engine::Transform* target, engine::Vec2 offset, float rotation = 0);
    /// The arrow over a bottom tab.
    void ShowTabArrow(BottomTabs::TabName tab);
    void HideTutorialArrow();
    void ShowActionText();
    void ShowActionButton();
    /// The bare layout of the introduction (also the Regenesis animation's).
    void BaseTutorialModeUI();
    /// The game's own layout.
    void NormalModeUI();
    /// The "appear" sparkle at the centre of `element`, with its sound.
    void PlayAppearEffect(engine::Transform* element);

    /// The typewriter of the current line (the narrator's or the tardigrade's).
    const TutorialTypewriter& DialogTypewriter() const { return dialogTextTweener; }
    bool IsTyping() const { return dialogTextTweener.IsRunning(); }

    void Update() override;

    // ------------------------------------------------------------ side tutorials
    // Defined in tutorial_side_states.cpp.

    /// The set-up of a side state; false when `state` is not one.
    bool EnterSideState(TutorialState state);
    /// The screen layout rules of the side states.
    void ApplySideUIContext(int32_t state);
    /// The per-frame work of a side state (while its rule is false).
    void SideStateFrameWork(TutorialState state);
    /// The four starts, subscribed at the cold boot.
    void CheckOnObjectReadyToZap();
    void CheckRandomOfferTutorial();
    void CheckPrestigeReady();
    void CheckOnPlayerPrestiged();

protected:
    void EnterState() override;
    void ExitState() override;

private:
    void ColdBoot();
    /// Step 2 of entering: what shows in the state.
    void ApplyUIContext(int32_t state);
    /// The set-up of an introduction state; false when `state` is not one.
    bool EnterIntroState(TutorialState state);
    void IntroFrameWork(TutorialState state);
    /// Step 5 of entering: texts, typewriters and the rule.
    void AfterEntry();
    void DialogTextCompleted();
    /// The dialog line of the state with its "{key}"s replaced.
    std::string DialogLine() const;
    std::string ActionLine() const;
    /// Sets the state that follows the current one.
    void Advance();
    void ShowObject(engine::GameObject* object, bool show);
    void ShowElement(engine::Component* element, bool show);
    void ShowElement(engine::Transform* element, bool show);
    /// The first part of the UI context: the arrow, icon, bubble, emote and background hidden.
    void HidePerStateElements();
    void StartTardigradeBob();
    /// Rebuilds the merge-count action line (WaitForMerges, WaitForMergesAndManipulate).
    void UpdateMergeActionText();
    std::string MergeCoinName(int32_t amount) const;
    /// Runs `work` after `seconds` of real time (while the tutorial is active).
    void After(float seconds, std::function<void()> work);
    /// The end of the first Regenesis lesson: the store's review flow, or the
    /// game's review dialog when that fails.
    void RequestReview();

    bool coldBoot = true;
    GizmoListItem* mFirstGizmoUI = nullptr;
    TutorialTypewriter dialogTextTweener;
    /// Where the two endless animations of the action line run.
    bool actionTextAnimated = false;
    /// Counts the entries, so a delayed step of a state left since does nothing.
    int entrySerial = 0;
};

}  // namespace game
