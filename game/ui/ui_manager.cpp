#include "game/ui/ui_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/cloud/leaderboard_dialog.h"
#include "game/cloud/set_name_dialog.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/core/test_group_manager.h"
#include "game/gizmos/gizmo_collection_dialog.h"
#include "game/gizmos/gizmo_info_dialog.h"
#include "game/numbers/double_extension.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_info_dialog.h"
#include "game/store/object_store_manager.h"
#include "game/tutorial/store_arrow_controller.h"
#include "game/tutorial/tutorial_state.h"
#include "game/ui/bonus_income_dialog.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/crate_contents_dialog.h"
#include "game/ui/force_upgrade_dialog.h"
#include "game/ui/help_dialog.h"
#include "game/ui/level_up_dialog.h"
#include "game/ui/offer_dialog.h"
#include "game/ui/offline_dialog.h"
#include "game/ui/options_dialog.h"
#include "game/ui/prestige_dialog.h"
#include "game/ui/quit_dialog.h"
#include "game/ui/rect_transform_utils.h"
#include "game/ui/store_dialog.h"
#include "game/ui/text_typewriter.h"
#include "game/ui/tooltip_dialog.h"
#include "game/universe/fading_text.h"
#include "game/universe/screen_flash.h"

namespace game {
namespace {

// The test group whose players see no leaderboard button.
constexpr const char* kNoHighScoresGroup = "no_highscores";

// The order of magnitude the counters lay out by: floor(log10) on the float,
// and the lowest integer for amounts that have none (0, or below).
int32_t DigitCount(int32_t amount) {
    if (amount <= 0) return INT32_MIN;
    return static_cast<int32_t>(std::floor(std::log10(static_cast<float>(amount))));
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetActive(engine::Transform* transform, bool active) {
    if (transform != nullptr) transform->gameObject().SetActive(active);
}

void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) component->gameObject().SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

std::vector<BaseDialog*> UIManager::ColdBootOrder() const {
    // The order every dialog wakes in. The dialogs of the later screens take
    // their places here as they come: the prestige dialog after the offer
    // dialog; the review, gizmo collection and level-up dialogs beside the
    // store and crate contents, before the object info dialog; the privacy
    // and offline dialogs before the help; the auto-merge button and the
    // store arrows before the tooltip; the gizmo info, leaderboard and
    // set-name dialogs after it. The quit question is the desktop's own.
    return {OptionsDialog,      OfferDialog,      PrestigeDialog,        BonusIncomeDialog,
            ForceUpgradeDialog, StoreDialog,      GizmoCollectionDialog, CrateContentsDialog,
            LevelUpDialog,      ObjectInfoDialog, OfflineDialog,         HelpDialog,
            TooltipDialog,      GizmoInfoDialog,  LeaderboardDialog,     SetNameDialog,
            QuitDialog};
}

void UIManager::ColdBoot() {
    bool storeArrowsBooted = false;
    EventManager& events = *game->EventManager;
    events.onEnergyChanged.Subscribe(this, &UIManager::UpdateEnergyUI);
    events.onMergeCoinsChanged.Subscribe(this, &UIManager::UpdateMergeCoinUI);
    events.onGemsChanged.Subscribe(this, &UIManager::UpdateGemsUI);
    events.onPlayerPrestiged.Subscribe(this, &UIManager::UpdatePurchaseCountUI);
    events.onConfigUpdated.Subscribe(this, &UIManager::UpdateHighScoreButton);

    SetActive(ObjectStoreUI, true);
    SetActive(PowerStoreUI, true);
    SetActive(GizmoStoreUI, true);

    for (BaseDialog* dialog : ColdBootOrder()) {
        // The store arrows wake just before the tooltip.
        if (dialog != nullptr && dialog == TooltipDialog && StoreArrowController != nullptr) {
            StoreArrowController->ColdBoot();
            storeArrowsBooted = true;
        }
        if (dialog != nullptr) dialog->ColdBoot();
    }
    if (!storeArrowsBooted && StoreArrowController != nullptr) StoreArrowController->ColdBoot();

    // A running tutorial decides what the lower screen shows. Until the
    // introduction is in the game nothing would, so it gets the object store.
    if (game->PlayerData->TutorialState == TutorialState::Disabled)
        DeselectAllTabs();
    else
        ShowObjectStore();

    // The flash waits inactive (its player keeps it so between flashes).
    if (ScreenFlash* flash = Flash())
        flash->gameObject().SetActive(false);
    else
        SetActive(FlashEffectImage, false);
    if (BottomTabs != nullptr) BottomTabs->ColdBoot();
    UpdateHighScoreButton();
}

void UIManager::Resume() {
    BaseManager::Resume();
    UpdateEnergyUI();
    UpdateMergeCoinUI();
    UpdateGemsUI();
    UpdatePurchaseCountUI();
    SetUpBannerAd(0);
}

// ---------------------------------------------------------------- resource displays

void UIManager::EnableUpperHudLayout() {
    if (UpperHudLayoutGroup == nullptr) return;
    UpperHudLayoutGroup->SetEnabled(true);
    upperHudLayoutFrame = engine::Time::frameCount();
}

void UIManager::DisableUpperHudLayout() {
    if (UpperHudLayoutGroup == nullptr) return;
    // The layout runs once a frame, after the updates: a change of magnitude
    // followed by a small change in the same frame would otherwise switch the
    // layout off before it ever ran, and the new width would never be laid
    // out. Two frames on, the pass asked for has run whatever the frame's
    // order (a resume comes before the frame's clock).
    if (engine::Time::frameCount() - upperHudLayoutFrame < 2) return;
    UpperHudLayoutGroup->SetEnabled(false);
}

void UIManager::UpdateEnergyUI() {
    const double energy = game->Energy();
    SetEnergyDisplay(energy);
    if (energy > 10 * lastEnergyValue || energy < 0.1 * lastEnergyValue) {
        EnableUpperHudLayout();
        lastEnergyValue = energy;
    } else {
        DisableUpperHudLayout();
    }
}

void UIManager::UpdateMergeCoinUI() {
    SetMergeCoinDisplay(game->MergeCoins());
    const int32_t digits = DigitCount(game->MergeCoins());
    if (digits != lastMergeCoinDigits) {
        EnableUpperHudLayout();
        lastMergeCoinDigits = digits;
    }
}

void UIManager::UpdateGemsUI() {
    SetGemsDisplay(game->Gems());
    const int32_t digits = DigitCount(game->Gems());
    if (digits != lastGemDigits) {
        EnableUpperHudLayout();
        lastGemDigits = digits;
    }
}

void UIManager::SetEnergyDisplay(double value) {
    if (EnergyDisplay == nullptr) return;
    EnergyDisplay->text = DoubleExtension::ToLetterSuffix(value);
    AnimatePulse(EnergyDisplay->transform(), kPulseScale, kPulseScale, kPulseTime);
}

void UIManager::SetMergeCoinDisplay(int32_t value) {
    if (MergeCoinDisplay == nullptr) return;
    MergeCoinDisplay->text = std::to_string(value);
    AnimatePulse(MergeCoinDisplay->transform(), kPulseScale, kPulseScale, kPulseTime);
}

void UIManager::SetGemsDisplay(int32_t value) {
    if (GemsDisplay == nullptr) return;
    GemsDisplay->text = std::to_string(value);
    AnimatePulse(GemsDisplay->transform(), kPulseScale, kPulseScale, kPulseTime);
}

void UIManager::AnimatePulse(engine::Transform& element, float xScale, float yScale, float time) {
    engine::Tweens::Kill(element);
    element.SetLocalScale({xScale, yScale});
    engine::Tweens::Scale(element, {1, 1}, time);
}

void UIManager::UpdatePurchaseCountUI() {
    // Multi-buy is a tool of later runs, and belongs to the object store.
    SetActive(PurchaseCountButton,
              game->PlayerData->PrestigeCount > 0 && SelectedTabName() == TabName::Objects);
}

// ---------------------------------------------------------------- HUD modes and effects

void UIManager::ObjectDraggingMode(bool isDragging) {
    isDraggingObject = isDragging;
    SetActive(UpperCenterText, false);
    SetActive(UpperRightText, isDragging);
    // The held object's name takes the options button's corner.
    SetActive(OptionsButton, !isDragging);
    if (!isDragging && UpperRightTypewriter != nullptr) UpperRightTypewriter->Stop();
    EnableUpperHudLayout();
}

void UIManager::GizmoDraggingMode(bool isDragging) {
    ObjectDraggingMode(isDragging);
    SetActive(GemsUI, !isDragging);
    SetActive(EnergyUI, !isDragging);
    SetActive(MergeCoinUI, !isDragging);
    SetActive(UpperHudLayoutGroup, !isDragging);
    SetActive(UpperCenterText, isDragging);
    SetActive(UpperRightText, false);
}

void UIManager::TypeUpperRightText(const std::string& text, float secondsPerLetter) {
    if (UpperRightTypewriter != nullptr) UpperRightTypewriter->Type(text, secondsPerLetter);
}

void UIManager::ShowTabHint(const BottomTab& tab) {
    if (DoodadRoot == nullptr || tab.TabRoot == nullptr || tab.LockedHint.empty() ||
        !TabHintTemplate.build)
        return;
    // One hint at a time: tapping again starts it afresh.
    if (FadingText* last = tabHint.Get(); last != nullptr && last->gameObject().activeSelf())
        last->Recycle();
    engine::GameObject& instance =
        ObjectPool::Instance != nullptr
            ? ObjectPool::Instance->Take(TabHintTemplate, DoodadRoot)
            : TabHintTemplate.build(DoodadRoot->gameObject().scene(), DoodadRoot);
    auto* hint = instance.GetComponent<FadingText>();
    if (hint == nullptr || hint->Text == nullptr) return;
    hint->Text->text = tab.LockedHint;
    const float width = hint->Text->preferredWidth() + 2 * kTabHintPadding;
    for (engine::ui::Image* backdrop : hint->TargetSprites)
        if (auto* r = dynamic_cast<engine::ui::RectTransform*>(&backdrop->transform()))
            r->SetSizeDelta({width, r->sizeDelta().y});

    // Above the tab, kept on the screen: the outer tabs sit near its edges.
    engine::Vec2 corners[4];
    tab.TabRoot->GetWorldCorners(corners);
    const engine::Vec2 center = DoodadRoot->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
    const auto* area = dynamic_cast<const engine::ui::RectTransform*>(DoodadRoot);
    const float half =
        (area != nullptr ? area->rect().width : engine::Screen::ReferenceSize().x) * 0.5f;
    const float room = std::max(0.0f, half - width * 0.5f - kTabHintEdgeMargin);
    instance.transform().SetLocalPosition(
        {std::clamp(center.x, -room, room), center.y + kTabHintHeight});
    hint->AnimateAndFade();
    tabHint = hint;
}

void UIManager::DoFlashEffect(engine::Color color, float time, engine::Ease ease) {
    if (FlashEffectImage == nullptr) return;
    FlashEffectImage->transform().SetLocalScale(1);
    if (ScreenFlash* flash = Flash()) flash->DoFlashEffect(color, time, ease);
}

ScreenFlash* UIManager::Flash() const {
    return FlashEffectImage != nullptr
               ? FlashEffectImage->gameObject().GetComponentInParent<ScreenFlash>()
               : nullptr;
}

void UIManager::EmitDoobers(engine::ParticleSystem* doobers, int count) {
    if (doobers == nullptr || count <= 0) return;
    doobers->Emit(count);
    doobers->Play();
}

void UIManager::ShowEnergyDoobers(float ratio) {
    // In float, as the ratio comes: 0.3 × 15 is 4.5 there (and rounds to the
    // even 4), a hair above it in double.
    const float icons = ratio * static_cast<float>(kMaxDoobers);
    EmitDoobers(EnergyDoobers, static_cast<int>(std::nearbyint(icons)));
}

void UIManager::ShowGemDoobers(int32_t count) {
    EmitDoobers(GemDoobers, std::min(count, kMaxDoobers));
}

void UIManager::ShowMergeCoinDoobers(int32_t count) {
    EmitDoobers(MergeCoinDoobers, std::min(count, kMaxDoobers));
}

bool UIManager::IntroTutorialIsActive() const {
    const auto state = static_cast<int32_t>(game->PlayerData->TutorialState);
    return state >= static_cast<int32_t>(TutorialState::TutorialStart) &&
           state <= static_cast<int32_t>(TutorialState::TutorialEnd);
}

bool UIManager::ShouldHideHighScoresButton() const {
    return game->TestGroupManager->IsInGroup(kNoHighScoresGroup) ||
           game->Config->HideHighScoresButton;
}

void UIManager::UpdateHighScoreButton() {
    SetActive(HighScoresButton, !ShouldHideHighScoresButton());
}

void UIManager::SetUpBannerAd(float animationTime) {
    const bool banner = ShouldShowBanner && ShouldShowBanner() && !IntroTutorialIsActive();
    const float resourcesHeight = ResourcesHudUI != nullptr ? ResourcesHudUI->rect().height : 0;
    if (!banner) {
        if (ResourcesHudUI != nullptr) {
            engine::ui::RectTransform* hud = ResourcesHudUI;
            engine::Tweens::Kill(*hud);
            if (animationTime > 0)
                engine::Tweens::To<float>(
                    engine::TweenTarget(*hud), [hud] { return hud->anchoredPosition().y; },
                    [hud](float y) {
                        hud->SetAnchoredPosition({hud->anchoredPosition().x, y});
                    },
                    0, animationTime);
            else
                hud->SetAnchoredPosition({hud->anchoredPosition().x, 0});
        }
        if (UniverseArea != nullptr) {
            engine::Tweens::Kill(*UniverseArea);
            if (animationTime > 0)
                RectTransformUtils::DOTopOffset(*UniverseArea, resourcesHeight, animationTime);
            else
                RectTransformUtils::TopOffset(*UniverseArea, resourcesHeight);
        }
    } else {
        // Just below the banner, at once: the banner is there already.
        const float bannerHeight = BannerCanvasHeight ? BannerCanvasHeight() : 0;
        if (ResourcesHudUI != nullptr) {
            engine::Tweens::Kill(*ResourcesHudUI);
            RectTransformUtils::TopOffset(*ResourcesHudUI, bannerHeight);
            RectTransformUtils::BottomOffsetRelativeToTop(*ResourcesHudUI, resourcesHeight);
        }
        if (UniverseArea != nullptr) {
            engine::Tweens::Kill(*UniverseArea);
            RectTransformUtils::TopOffset(*UniverseArea, bannerHeight + resourcesHeight);
        }
    }
    showingBanner = banner;
    if (ShowBanner) ShowBanner(banner);
}

void UIManager::ResetAfterPrestige() {
    ShowObjectStore();
    if (engine::ui::ScrollRect* list = game->ObjectStoreManager->ScrollRect)
        list->SetHorizontalNormalizedPosition(0);
    UpdateEnergyUI();
    UpdateMergeCoinUI();
}

}  // namespace game
