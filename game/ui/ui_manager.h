#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/ease.h"
#include "game/core/base_manager.h"
#include "game/ui/bottom_tabs.h"
#include "game/util/object_pool.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace engine::ui {
class Canvas;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class AutoMergeButton;
class BaseDialog;
class BottomTab;
class FadingText;
class ForceUpgradeDialog;
class GizmoCollectionDialog;
class GizmoInfoDialog;
class HelpDialog;
class IdleIncomeDialog;
class LeaderboardDialog;
class SetNameDialog;
class ObjectInfoDialog;
class OptionsDialog;
class OfflineDialog;
class BonusIncomeDialog;
class CrateContentsDialog;
class OfferDialog;
class StoreDialog;
class QuitDialog;
class PrestigeDialog;
class LevelUpDialog;
class TooltipDialog;
class IDraggable;
class ScreenFlash;
class StoreArrowController;
class TextTypewriter;
class UITransformToggle;

/// The root of the game's screen: the HUD (resource counters, income rate,
/// the texts over the universe while something is dragged, the lower panes
/// and the tab bar), the screen flash and the flying currency icons, the
/// room for a banner, and the way to every dialog.
class UIManager : public BaseManager {
public:
    using TabName = game::BottomTabs::TabName;

    /// Icons at most in one burst of flying currency.
    static constexpr int kMaxDoobers = 15;
    /// Where a lower pane waits while its tab is not selected (local units of the lower HUD).
    static constexpr float kHiddenPaneY = -1500;
    /// The pop-in of a lower pane: from this scale to 1 over kPopInTime seconds (OutBack).
    static constexpr float kPopInScale = 0.8f;
    static constexpr float kPopInTime = 0.35f;
    /// A display's pulse when its amount changes: scale and seconds back to 1.
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseTime = 0.2f;

    // ------------------------------------------------------------ scene references
    // Set with the scene; any of them may be null in a scene without that part.

    /// The HUD canvas and its root.
    engine::ui::Canvas* GameCanvas = nullptr;
    engine::ui::RectTransform* UICanvasRoot = nullptr;
    /// Parent of short-lived UI effects (flying labels).
    engine::Transform* DoodadRoot = nullptr;

    /// The three amounts at the top: Energy in letter-suffix notation, Merge
    /// Coins and Gems as plain numbers.
    engine::ui::Text* EnergyDisplay = nullptr;
    engine::ui::Text* MergeCoinDisplay = nullptr;
    engine::ui::Text* GemsDisplay = nullptr;
    /// The realtime income rate, "12.3k/s".
    engine::ui::Text* IncomeRateText = nullptr;
    /// Over the universe's upper right corner while an object is held: what
    /// it is (typed in by the dragging code).
    engine::ui::Text* UpperRightText = nullptr;
    TextTypewriter* UpperRightTypewriter = nullptr;
    /// In place of the counters while a gizmo is held.
    engine::ui::Text* UpperCenterText = nullptr;
    /// The buy-multiplier button and its label ("1x", "5x", "Max").
    engine::GameObject* PurchaseCountButton = nullptr;
    engine::ui::Text* PurchaseCountButtonText = nullptr;
    /// Full-screen image over everything (a ScreenFlash on it or above it plays it).
    engine::ui::Image* FlashEffectImage = nullptr;

    /// Each resource's counter (icon and amount), in the strip at the top
    /// that holds them, arranged by UpperHudLayoutGroup.
    engine::GameObject* EnergyUI = nullptr;
    engine::GameObject* MergeCoinUI = nullptr;
    engine::GameObject* GemsUI = nullptr;
    engine::ui::RectTransform* ResourcesHudUI = nullptr;
    engine::ui::HorizontalLayoutGroup* UpperHudLayoutGroup = nullptr;
    /// The button to the leaderboard (it comes with the leaderboard).
    engine::GameObject* HighScoresButton = nullptr;
    /// Where the universe shows between the top HUD and the bottom of the
    /// screen; its top edge makes room for a banner.
    engine::ui::RectTransform* UniverseArea = nullptr;

    // Dialogs, under DialogRoot (over the HUD, under the short-lived effects).
    engine::ui::RectTransform* DialogRoot = nullptr;
    game::IdleIncomeDialog* IdleIncomeDialog = nullptr;
    game::ObjectInfoDialog* ObjectInfoDialog = nullptr;
    game::OptionsDialog* OptionsDialog = nullptr;
    game::HelpDialog* HelpDialog = nullptr;
    game::TooltipDialog* TooltipDialog = nullptr;
    game::ForceUpgradeDialog* ForceUpgradeDialog = nullptr;
    /// Asks before the back key ends the game.
    game::OfflineDialog* OfflineDialog = nullptr;
    game::BonusIncomeDialog* BonusIncomeDialog = nullptr;
    game::QuitDialog* QuitDialog = nullptr;
    game::PrestigeDialog* PrestigeDialog = nullptr;
    game::LevelUpDialog* LevelUpDialog = nullptr;
    /// The Regenesis button on the top HUD (it flips when a prestige is possible).
    engine::Transform* PrestigeIcon = nullptr;
    /// The gizmo collection (the Cards tab) and one gizmo kind in detail.
    game::GizmoCollectionDialog* GizmoCollectionDialog = nullptr;
    game::GizmoInfoDialog* GizmoInfoDialog = nullptr;
    game::LeaderboardDialog* LeaderboardDialog = nullptr;
    game::SetNameDialog* SetNameDialog = nullptr;
    /// The store tab's page, what a crate can hold, and the one dialog that
    /// sells a single reward or a skip.
    game::StoreDialog* StoreDialog = nullptr;
    game::CrateContentsDialog* CrateContentsDialog = nullptr;
    game::OfferDialog* OfferDialog = nullptr;
    /// The random offer's button at the HUD's right edge (slides in and out).
    engine::ui::RectTransform* OfferButton = nullptr;
    /// The round button on the top HUD that opens the options.
    engine::GameObject* OptionsButton = nullptr;
    /// The round button under it that opens the Powers tab, and its ring,
    /// which fills while a power runs.
    engine::GameObject* PowerStoreButton = nullptr;
    engine::ui::Image* PowerButtonImage = nullptr;
    /// The shortcut to an auto-merge that slides in when one would help.
    game::AutoMergeButton* AutoMergeButtonController = nullptr;
    /// The arrows at the object store's edges that point at cards out of view.
    game::StoreArrowController* StoreArrowController = nullptr;

    /// The tab bar and the three lower store panes (the powers and gizmo
    /// panes come with their stores); the lower HUD that holds the panes,
    /// and its toggle that moves it away while no pane is open.
    game::BottomTabs* BottomTabs = nullptr;
    engine::ui::RectTransform* ObjectStoreUI = nullptr;
    engine::ui::RectTransform* PowerStoreUI = nullptr;
    engine::ui::RectTransform* GizmoStoreUI = nullptr;
    engine::ui::RectTransform* LowerScrollRoot = nullptr;
    UITransformToggle* LowerHudTransformToggle = nullptr;

    /// Currency icons that fly to their counters.
    engine::ParticleSystem* EnergyDoobers = nullptr;
    engine::ParticleSystem* GemDoobers = nullptr;
    engine::ParticleSystem* MergeCoinDoobers = nullptr;

    /// The banner agent's answers, until the ads code provides them: whether
    /// a banner should show, its height in canvas units, and showing or
    /// hiding it. Unset, there is no banner.
    std::function<bool()> ShouldShowBanner;
    std::function<float()> BannerCanvasHeight;
    std::function<void(bool)> ShowBanner;

    // ------------------------------------------------------------ lifecycle

    /// Every start and return: the counters, the buy multiplier and the banner space.
    void Resume() override;

    // ------------------------------------------------------------ resource displays

    /// The Energy counter; the top HUD is laid out again only when Energy
    /// has grown or shrunk tenfold since the last time.
    void UpdateEnergyUI();
    /// The Merge Coin and Gem counters; the top HUD is laid out again when
    /// the amount has a new number of digits.
    void UpdateMergeCoinUI();
    void UpdateGemsUI();
    /// The amount in the counter, then its pulse.
    void SetEnergyDisplay(double value);
    void SetMergeCoinDisplay(int32_t value);
    void SetGemsDisplay(int32_t value);
    /// Stops the element's animations, sets its scale and animates it back to
    /// 1 over `time` seconds.
    void AnimatePulse(engine::Transform& element, float xScale, float yScale, float time);
    /// The buy multiplier shows once the player has prestiged, with the object store open.
    void UpdatePurchaseCountUI();

    // ------------------------------------------------------------ lower content and tabs

    void ShowObjectStore();
    void ShowGizmoStore();
    void ShowPowerStore();
    void ShowGizmoCollection();
    /// Also hides the crate bubble.
    void ShowStore();
    void HideLowerContentUI();
    void DeselectAllTabs();
    void RestorePreviouslySelectedTab();
    /// Select the tab, or no tab if it is the selected one (the tab buttons).
    void ToggleObjectStore();
    void TogglePowerStore();
    void ToggleGizmoStore();
    void ToggleGizmoCollection();
    void ToggleStore();
    /// Shows the pane or store of the selected tab and puts the others away.
    void UpdateLowerContentUI();
    /// The selected tab is Powers, Gizmos or Objects; the same of the previous one.
    bool IsShowingBottomStoreUi() const;
    bool WasShowingBottomStoreUi() const;
    /// Take every tab out of the bar, or put them all back.
    void HideBottomTabs();
    void ShowBottomTabs();
    TabName SelectedTabName() const;

    // ------------------------------------------------------------ HUD modes and effects

    /// While an object is held: its name and size over the universe's upper
    /// right corner; the top HUD is laid out again.
    void ObjectDraggingMode(bool isDragging);
    /// While a gizmo is held: the counters give way to the upper centre text.
    void GizmoDraggingMode(bool isDragging);
    /// Types `text` into the upper right text.
    void TypeUpperRightText(const std::string& text, float secondsPerLetter);
    /// A tap on a tab that does not open yet: its LockedHint rises from above
    /// it and fades, the one before it (if still up) gone at once.
    void ShowTabHint(const BottomTab& tab);
    /// The floating text of ShowTabHint, set with the scene: a FadingText.
    ObjectTemplate TabHintTemplate;
    /// Where a tab hint starts above the tab's centre, and its room either
    /// side of the text, canvas units.
    static constexpr float kTabHintHeight = 120;
    static constexpr float kTabHintPadding = 28;
    static constexpr float kTabHintEdgeMargin = 16;
    /// The whole screen shows `color` and fades out over `time` seconds with `ease`.
    void DoFlashEffect(engine::Color color, float time, engine::Ease ease);
    /// Energy icons fly to the Energy counter: round(ratio × 15), halves to even.
    void ShowEnergyDoobers(float ratio);
    /// Gems or Merge Coins fly to their counter: `count` icons, at most 15.
    void ShowGemDoobers(int32_t count);
    void ShowMergeCoinDoobers(int32_t count);
    /// The introduction (tutorial states 1 to 47) is running.
    bool IntroTutorialIsActive() const;
    /// The leaderboard button shows unless the player is in the
    /// "no_highscores" group or the configuration hides it.
    void UpdateHighScoreButton();
    bool ShouldHideHighScoresButton() const;
    /// Lays out the top of the screen for the banner, or for none (during the
    /// introduction, or when the banner agent says so), over `animationTime`
    /// seconds; with a banner the change is immediate.
    void SetUpBannerAd(float animationTime);
    /// Whether the last layout made room for a banner and showed it.
    bool IsShowingBanner() const { return showingBanner; }
    /// After a prestige: the object store, scrolled to its start, and fresh counters.
    void ResetAfterPrestige();

    // ------------------------------------------------------------ open dialogs and keys

    /// The dialogs tell the manager when they open and close; the last one
    /// opened and still open is on top.
    void OnDialogShown(BaseDialog& dialog);
    void OnDialogHidden(BaseDialog& dialog);
    /// The open dialog on top, or null.
    BaseDialog* TopDialog() const;
    /// How many dialogs are open.
    int OpenDialogCount() const;
    /// The back key (Escape): the dialog on top closes; with none open, the
    /// game asks whether to quit.
    void OnBackPressed();
    /// Keys 1 to 5: the tab at that place in the bar, as a tap on it would
    /// (a locked tab says why). Nothing while a dialog is open.
    void OnTabKeyPressed(int place);
    /// Reads the keyboard once a frame.
    void Update() override;

    // ------------------------------------------------------------ touch (ui_manager_touch.cpp)

    /// The camera touches are read through; null: the main camera, or the
    /// canvas view when there is none.
    engine::Camera* UICamera = nullptr;
    /// The first touch's position, world units.
    engine::Vec2 GetTouchPosition() const;
    /// The first component of type T on a UI element within `radius` (canvas
    /// units) of the touch, or on one of its parents; the topmost element
    /// under the touch is asked first. Null when there is none.
    template <class T>
    T* GetUIComponentUnderTouchPosition(float radius) const {
        for (engine::GameObject* hit : UIObjectsUnderTouchPosition(radius))
            if (T* component = hit->GetComponentInParent<T>()) return component;
        return nullptr;
    }
    /// Among the draggables with a collider overlapping the circle of
    /// `radius` (world units) at the touch, the one with the highest
    /// DragPriority (the first found wins a tie); null when there is none,
    /// and while the touch is on an open dialog.
    IDraggable* GetDraggableObjectUnderTouchPosition(float radius) const;

    /// Whether the player holds an object or a gizmo (income measured
    /// meanwhile is not idle income).
    bool IsDraggingObject() const { return isDraggingObject; }
    void SetIsDraggingObject(bool value) { isDraggingObject = value; }

protected:
    /// Subscribes the counters, brings up the panes and the dialogs in their order, the tabs.
    void ColdBoot() override;

private:
    /// What plays the flash image, or null.
    ScreenFlash* Flash() const;
    /// The dialogs in the order they cold-boot.
    std::vector<BaseDialog*> ColdBootOrder() const;
    /// Select `tab`, then show what it opens.
    void SelectAndUpdate(TabName tab);
    void Toggle(TabName tab);
    /// The lower pane of a bottom store tab, or null.
    engine::ui::RectTransform* PaneOf(TabName tab) const;
    /// Lays the top HUD out at the next layout pass.
    void EnableUpperHudLayout();
    /// Stops laying it out, once the pass asked for has run.
    void DisableUpperHudLayout();
    /// `count` icons from `doobers`, which then plays.
    static void EmitDoobers(engine::ParticleSystem* doobers, int count);
    /// The UI elements hit at the touch and on a ring of `radius` around it.
    std::vector<engine::GameObject*> UIObjectsUnderTouchPosition(float radius) const;

    bool isDraggingObject = false;
    double lastEnergyValue = 0;
    int32_t lastMergeCoinDigits = 0;
    int32_t lastGemDigits = 0;
    /// The frame in which the top HUD layout was last asked for.
    int upperHudLayoutFrame = -2;  // long enough ago
    bool showingBanner = false;
    engine::Ref<FadingText> tabHint;
    /// Open dialogs, oldest first.
    std::vector<engine::Ref<BaseDialog>> openDialogs;
};

}  // namespace game
