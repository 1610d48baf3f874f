/*
 * The dialog sells more boost time for gems or for watching a video ad, and shows the boost as a
 * bar divided into tiers. The bonus income manager holds the time; the dialog asks it for the
 * remaining time and progress on every update and derives price, button states and colours from
 * them. Both ways of paying add at most one tier's duration, cut to the room left. StartAnimation
 * records the bar's present fill and the time, and UpdateUI glides from there to the current
 * progress. While an ad is pending, Update leaves the display alone.
 */
#include "game/ui/bonus_income_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/ads/ad_manager.h"
#include "game/ads/video_ad_agent_base.h"
#include "game/analytics/analytics_manager.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/bonus_income_manager.h"
#include "game/numbers/double_extension.h"
#include "game/numbers/time_formatter.h"
#include "game/persistence/game_state_data.h"
#include "game/scene/scene_sprites.h"
#include "game/tutorial/tutorial_state.h"

namespace game {

void BonusIncomeDialog::ColdBoot() {
    if (game != nullptr && game->EventManager != nullptr) {
        game->EventManager->onVideoAdAvailabilityChanged.Subscribe(
            this, &BonusIncomeDialog::OnVideoAdAvailabilityChanged);
        // The sections depend on the configured tiers, so they are rebuilt on every config update
        // as well as once here.
        game->EventManager->onConfigUpdated.Subscribe(this, &BonusIncomeDialog::CreateTierSections);
    }
    CreateTierSections();
    if (GemButton != nullptr)
        GemButton->onClick.AddListener([this] { OnGemPurchaseButtonClicked(); });
    if (AdButton != nullptr) AdButton->onClick.AddListener([this] { AddTimeWithAd(); });
    BaseDialog::ColdBoot();
}

void BonusIncomeDialog::CreateTierSections() {
    if (BonuseTiersRoot == nullptr || game == nullptr || game->Config == nullptr) return;
    engine::Scene& scene = gameObject().scene();
    // Counting down keeps the remaining indices valid even if a destroyed child leaves its parent
    // at once. The list is cleared afterwards because its entries point into those children.
    for (int i = BonuseTiersRoot->childCount() - 1; i >= 0; --i)
        scene.Destroy(BonuseTiersRoot->GetChild(i)->gameObject());
    TierSections.clear();
    const std::vector<float>& tiers = game->Config->BonusIncomeTiers;
    if (tiers.empty()) return;
    engine::ui::UIBuilder ui(scene);
    const engine::Vec2 size = BonuseTiersRoot->sizeDelta();
    const float band = size.x / static_cast<float>(tiers.size());
    for (size_t i = 0; i < tiers.size(); ++i) {
        // Positions are measured from the root's centre. With a width of 400 and 4 tiers the bands
        // are 100 wide, their left edges at -200, -100, 0 and 100, and the first label is centred
        // at -150.
        const float left = -size.x / 2 + band * static_cast<float>(i);
        BonusTierSection section;
        // Rounded rather than truncated, so a tier of 1.5 reads 150% and a float just below a
        // whole percent does not lose one.
        const auto percent = static_cast<long>(std::nearbyint(tiers[i] * 100));
        section.MultiplierText = &ui.CreateText(
            "Tier" + std::to_string(i), *BonuseTiersRoot, std::to_string(percent) + "%", 40,
            InactiveMultiplierColor, engine::ui::TextAnchor::MiddleCenter, {left + band / 2, 0},
            {band, size.y});
        section.MultiplierText->raycastTarget = false;
        section.MultiplierText->fontStyle = platform::FontStyle::Bold;
        // Dividers stand on the left edge of a band, so the first band has none and n tiers get n
        // - 1.
        if (i > 0) {
            section.Divider =
                &ui.CreateImage("Divider", *BonuseTiersRoot, SceneSprite("ui-bar"),
                                engine::Color::White().WithAlpha(0.6f), {left, 0}, {6, size.y});
            section.Divider->raycastTarget = false;
        }
        TierSections.push_back(section);
    }
}

void BonusIncomeDialog::Show() {
    // Refreshes the cached ad flag before the first UpdateUI, which reads it through CanWatchAd.
    OnVideoAdAvailabilityChanged();
    BaseDialog::Show();
    StartAnimation();
    UpdateUI();
}

void BonusIncomeDialog::Update() {
    if (!waitingForAd) UpdateUI();
}

void BonusIncomeDialog::OnVideoAdAvailabilityChanged() {
    const VideoAdAgentBase* agent =
        game != nullptr && game->AdManager != nullptr ? game->AdManager->VideoAgent() : nullptr;
    isAdAvailable = agent != nullptr && agent->IsAdAvailable();
}

// Seconds that one purchase or ad may add: a full tier, or less near the maximum. With a tier of
// 14400 s, a maximum of 28800 s and 21600 s remaining, the result is 7200 s.
float BonusIncomeDialog::MaxPossibleTimeToAdd() const {
    const BonusIncomeManager& bonus = *game->BonusIncomeManager;
    return std::min(game->Config->BonusIncomeTierDuration,
                    bonus.MaxBonusTime() - bonus.BoostTimeRemaining());
}

bool BonusIncomeDialog::IsOnTutorialStep() const {
    return game->PlayerData->TutorialState == TutorialState::ActivateBonusIncome;
}

// Free on the tutorial step. A full tier costs the price listed for the current tier, the last
// price serving any index beyond the list. A shorter top-up is priced by time and rounded up: 7200
// s at 1000 s per gem is 7.2, so 8 gems. An empty price list or a rate of zero or less gives 0.
int BonusIncomeDialog::GemCost() const {
    if (IsOnTutorialStep()) return 0;
    const Config& c = *game->Config;
    const float add = MaxPossibleTimeToAdd();
    if (add >= c.BonusIncomeTierDuration) {
        const auto index = static_cast<size_t>(game->BonusIncomeManager->CurrentTierIndex());
        const auto& costs = c.BonusIncomeTierGemCosts;
        if (costs.empty()) return 0;
        return costs[std::min(index, costs.size() - 1)];
    }
    if (c.BonusIncomeSecondsPerGem <= 0) return 0;
    return static_cast<int>(std::ceil(add / c.BonusIncomeSecondsPerGem));
}

bool BonusIncomeDialog::CanAffordWithGems() const {
    return game->Gems() >= GemCost() && CanAddMoreTime();
}

// An ad is offered only while the remaining boost is at or below its own configured limit. The
// tutorial step rules it out, which leaves the free gem button as the way forward.
bool BonusIncomeDialog::CanWatchAd() const {
    return game->BonusIncomeManager->BoostTimeRemaining() <=
               game->Config->BonusIncomeMaxAdBonusDuration &&
           isAdAvailable && !IsOnTutorialStep() && CanAddMoreTime();
}

// The progress as it would stand one tier higher, limited to the full bar: with 4 tiers, 0.5 gives
// 0.75 and 0.9 gives 1. Without tiers it returns 0 instead of dividing by zero.
float BonusIncomeDialog::GhostSliderValue() const {
    const auto n = static_cast<float>(game->Config->BonusIncomeTiers.size());
    if (n <= 0) return 0;
    return std::clamp(game->BonusIncomeManager->BoostProgressPercent() + 1 / n, 0.0f, 1.0f);
}

void BonusIncomeDialog::UpdateUI() {
    if (game == nullptr || game->BonusIncomeManager == nullptr) return;
    const BonusIncomeManager& bonus = *game->BonusIncomeManager;
    const Config& c = *game->Config;
    if (AdText != nullptr)
        AdText->text = MaxPossibleTimeToAdd() < c.BonusIncomeTierDuration
                           ? "Fill To Max"
                           : "Add " +
                                 DoubleExtension::ToLetterSuffix(c.BonusIncomeTierDuration / 3600) +
                                 " Hours";
    if (AdButton != nullptr) AdButton->SetInteractable(CanWatchAd());
    const int cost = GemCost();
    if (GemCostText != nullptr) GemCostText->text = cost == 0 ? "Free" : std::to_string(cost);
    if (GemButton != nullptr) GemButton->SetInteractable(CanAffordWithGems());
    if (TimeRemainingText != nullptr)
        TimeRemainingText->text = TimeFormatter::FormatDurationHMS(bonus.BoostTimeRemaining());

    const float progress = bonus.BoostProgressPercent();
    const auto n = static_cast<float>(TierSections.size());
    // A tier lights up once the progress has passed its left edge. With 4 tiers at 0.5, the edges
    // 0 and 0.25 are below it and 0.5 is not, so two labels are lit.
    for (size_t i = 0; i < TierSections.size(); ++i)
        if (TierSections[i].MultiplierText != nullptr)
            TierSections[i].MultiplierText->color = static_cast<float>(i) / n < progress
                                                        ? ActiveMultiplierColor
                                                        : InactiveMultiplierColor;

    // A quarter-second glide to the new level, then the ghost of one more tier fades in.
    const float since = engine::Time::realtimeSinceStartup() - lastUpdateTime;
    // Reaches 1 after 0.25 s. Until then the ghost sits invisible at the current progress;
    // afterwards its alpha climbs over one more second, so it is opaque 1.25 s after the start.
    const float t = std::clamp(since * 4, 0.0f, 1.0f);
    if (ProgressFill != nullptr)
        ProgressFill->fillAmount = sliderStartValue + t * (progress - sliderStartValue);
    if (GhostProgressFill != nullptr) {
        GhostProgressFill->fillAmount = t > 0.99f ? GhostSliderValue() : progress;
        GhostProgressFill->color = GhostProgressFill->color.WithAlpha(
            t > 0.99f ? std::clamp(since - 0.25f, 0.0f, 1.0f) : 0);
    }
}

void BonusIncomeDialog::StartAnimation() {
    // Starting from the fill on screen, not from the real progress, keeps the bar from jumping
    // when a new glide interrupts an old one.
    sliderStartValue = ProgressFill != nullptr ? ProgressFill->fillAmount : 0;
    lastUpdateTime = engine::Time::realtimeSinceStartup();
}

void BonusIncomeDialog::OnGemPurchaseButtonClicked() {
    if (!CanAffordWithGems()) return;
    // Price and added time both depend on the remaining boost, so they are worked out before
    // AddTime is called.
    const int cost = GemCost();
    const float add = std::min(game->Config->BonusIncomeTierDuration, MaxPossibleTimeToAdd());
    engine::Audio::PlayCue("on-add-bonus-time");
    if (game->AnalyticsManager != nullptr)
        game->AnalyticsManager->LogEvent(
            "GemSpent",
            {{"gem_amount", cost}, {"purchase_type", std::string("increase_2x_income")}});
    game->SetGems(game->Gems() - cost);
    game->BonusIncomeManager->AddTime(add);
    StartAnimation();
}

void BonusIncomeDialog::AddTimeWithAd() {
    if (!CanWatchAd()) return;
    // Set before the ad is requested, so a close callback that arrives during the call can still
    // clear it.
    waitingForAd = true;
    game->AdManager->VideoAgent()->ShowAd(
        AdPlacement::BonusIncome2x, [this](bool success) { OnVideoRewarded(success); },
        [this](bool success) { OnVideoAdClosed(success); });
}

void BonusIncomeDialog::OnVideoRewarded(bool success) {
    // The room left is checked again, and the amount computed afresh, because the boost may have
    // changed since the ad was started.
    if (!success || !CanAddMoreTime()) return;
    engine::Audio::PlayCue("on-bonus-meter-increased");
    game->BonusIncomeManager->AddTime(
        std::min(game->Config->BonusIncomeTierDuration, MaxPossibleTimeToAdd()));
}

// Runs the same way for either result: updates resume, and the bar glides from the fill it was
// left at to the current progress.
void BonusIncomeDialog::OnVideoAdClosed(bool /*success*/) {
    waitingForAd = false;
    StartAnimation();
}

}  // namespace game
