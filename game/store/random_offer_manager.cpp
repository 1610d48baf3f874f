/*
 * Runs a repeating cycle around one HUD button: wait out a random delay, show the button for a set
 * time, hide it and draw the next delay. A routine polls the clock and switches between the two
 * phases, using isShowingOfferButton and the show and hide times in PlayerData. A tap ends the
 * phase early and opens the dialog, whose callbacks lead to OnOfferRewarded. A successful claim is
 * counted by the rate limiter, restarts the delay and is saved.
 */
#include "game/store/random_offer_manager.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/power_manager.h"
#include "game/numbers/double_extension.h"
#include "game/numbers/time_formatter.h"
#include "game/persistence/persistence_manager.h"
#include "game/time/time_manager.h"
#include "game/tutorial/tutorial_state.h"
#include "game/ui/ui_manager.h"
#include "game/util/helpers.h"

namespace game {

// Reseed comes first because HideOfferButton already draws a delay. That call also overwrites the
// stored show time, so each cold boot starts a new wait. The limiter is ready before the routine
// starts, and its limits are read from the configuration only here.
void RandomOfferManager::ColdBoot() {
    Random.Reseed();
    HideOfferButton();
    offerRateLimiter = std::make_unique<RateLimiter>(kRateLimiterId, game->TimeManager);
    offerRateLimiter->MaxRequests = static_cast<float>(game->Config->RandomOfferClaimLimit);
    offerRateLimiter->TimeInterval = game->Config->RandomOfferClaimLimitInterval;
    StartRoutine(CheckRoutine());
}

// Updates first and waits afterwards, so the first look at the clock doesn't lag by kCheckSeconds.
engine::Routine RandomOfferManager::CheckRoutine() {
    for (;;) {
        UpdateUI();
        co_await engine::WaitForSeconds(kCheckSeconds);
    }
}

// Gates only the timed button. The dialog opened by ShowAutoMergeOffer doesn't pass through here.
// Before the limiter exists the answer is no.
bool RandomOfferManager::CanShowOffer() const {
    return game->PlayerData->TutorialState == TutorialState::Disabled &&
           game->PlayerData->HighestCurrentObjectIdUnlocked >=
               game->Config->RandomOfferEnableAtObjectId &&
           offerRateLimiter != nullptr && offerRateLimiter->CanRequest();
}

// Clamped at zero: with a hide time of 1000, a clock at 970 gives 30 and a clock at 1010 gives 0,
// so the countdown never turns negative.
float RandomOfferManager::TimeUntilHideOffer() const {
    return static_cast<float>(std::max(
        0.0, game->PlayerData->RandomOfferHideAt - game->TimeManager->TrustedGameTimestamp()));
}

float RandomOfferManager::TimeUntilShowOffer() const {
    return static_cast<float>(std::max(
        0.0, game->PlayerData->RandomOfferShowAt - game->TimeManager->TrustedGameTimestamp()));
}

void RandomOfferManager::UpdateUI() {
    if (game->PlayerData == nullptr) return;
    // While the button is out, only its remaining time counts. CanShowOffer isn't asked again, so
    // a button already shown stays for its full duration.
    if (isShowingOfferButton) {
        const float left = TimeUntilHideOffer();
        if (OfferButtonTimer != nullptr)
            OfferButtonTimer->text = TimeFormatter::FormatDurationHMS(left);
        if (left <= 0) HideOfferButton();
    } else if (CanShowOffer() && TimeUntilShowOffer() <= 0) {
        ShowOfferButton(-1);
    }
}

void RandomOfferManager::SlideButton(float x) {
    engine::ui::RectTransform* button =
        game->UIManager != nullptr ? game->UIManager->OfferButton : nullptr;
    if (button == nullptr) return;
    // Ends a slide still under way, so that a quick show and hide don't pull the button to two
    // targets at once. The new slide starts from wherever the button stopped and keeps its y.
    engine::Tweens::Kill(*button);
    const float y = button->anchoredPosition().y;
    engine::Tweens::To<engine::Vec2>(
        *button, [button] { return button->anchoredPosition(); },
        [button](engine::Vec2 p) { button->SetAnchoredPosition(p); }, engine::Vec2{x, y},
        kSlideSeconds);
}

void RandomOfferManager::ShowOfferButton(int offerIndex) {
    // Only the index is kept. The offer itself is built on the tap, so -1 means that the lottery
    // is drawn then.
    nextOfferIndex = offerIndex;
    isShowingOfferButton = true;
    // ShowOfferDialog deactivates the button object, so it has to be switched on again before it
    // slides in.
    if (game->UIManager != nullptr && game->UIManager->OfferButton != nullptr)
        game->UIManager->OfferButton->gameObject().SetActive(true);
    SlideButton(kShownX);
    game->PlayerData->RandomOfferHideAt =
        game->TimeManager->TrustedGameTimestamp() + game->Config->RandomOfferDuration;
    if (OfferButtonTimer != nullptr)
        OfferButtonTimer->text = TimeFormatter::FormatDurationHMS(TimeUntilHideOffer());
}

void RandomOfferManager::HideOfferButton() {
    isShowingOfferButton = false;
    SlideButton(kHiddenX);
    const Config& c = *game->Config;
    // The upper bound is raised to the minimum when the two are configured the wrong way round:
    // 120 and 60 become the range 120 to 120 rather than an inverted one.
    const float delay =
        Random.Range(c.RandomOfferMinDelay, std::max(c.RandomOfferMinDelay, c.RandomOfferMaxDelay));
    game->PlayerData->RandomOfferShowAt = game->TimeManager->TrustedGameTimestamp() + delay;
}

void RandomOfferManager::OnOfferButtonClicked() {
    if (!isShowingOfferButton) return;
    // Clears the showing flag first, so a second tap during the slide is ignored. It leaves
    // nextOfferIndex alone, which the next line still needs; afterwards the index returns to the
    // lottery.
    HideOfferButton();
    ShowOfferDialog(nextOfferIndex);
    nextOfferIndex = -1;
}

void RandomOfferManager::ShowOfferDialog(int offerIndex) {
    UIManager* ui = game->UIManager;
    // The check for empty rows also protects the lottery, which calls back() on the list.
    if (ui == nullptr || ui->OfferDialog == nullptr || game->Config->OfferConfigList.empty())
        return;
    ui->OfferDialog->Show(GetOffer(offerIndex));
    if (ui->OfferButton != nullptr) ui->OfferButton->gameObject().SetActive(false);
}

void RandomOfferManager::ShowAutoMergeOffer() {
    ShowOfferDialog(GetOfferIndex(ResourceType::AutoMerge));
}

// The fallback of 0 is a valid index only while there are rows; ShowOfferDialog returns early when
// there are none.
int RandomOfferManager::GetOfferIndex(ResourceType resourceType) const {
    const std::vector<OfferConfig>& rows = game->Config->OfferConfigList;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].RewardType == resourceType) return static_cast<int>(i);
    engine::Log::Warning("Missing resourceType: " + EnumName(resourceType));
    return 0;
}

// LotteryMax is a running upper bound, so the rows must be in ascending order, and a row's chance
// is its distance from the one before. With 50, 80 and 100, a draw of 65 skips the first row and
// picks the second, which has a 30 in 100 chance. The last row also catches a draw that equals its
// bound.
const OfferConfig& RandomOfferManager::GetOfferConfigFromLottery() const {
    const std::vector<OfferConfig>& rows = game->Config->OfferConfigList;
    const float r = Random.Range(0.0f, rows.back().LotteryMax);
    for (const OfferConfig& row : rows)
        if (r < row.LotteryMax) return row;
    return rows.back();
}

OfferDialog::Offer RandomOfferManager::GetOffer(int index) {
    const std::vector<OfferConfig>& rows = game->Config->OfferConfigList;
    // Copied by value, because the callback below outlives this call and must grant the row that
    // was offered even if the configuration changes meanwhile. An index past the end goes to the
    // lottery, just like a negative one.
    const OfferConfig config = index < 0 || static_cast<size_t>(index) >= rows.size()
                                   ? GetOfferConfigFromLottery()
                                   : rows[static_cast<size_t>(index)];
    OfferDialog::Offer offer;
    const int gems = config.GemCost;
    offer.GemCost = [gems] { return gems; };
    // Captures the local row by reference, which works because it is used only before this method
    // returns.
    auto describe = [&config](const std::string& value) {
        return Helpers::LocalizeReplace(config.Description, "0", value);
    };
    auto rewarded = [this, config](bool success) { OnOfferRewarded(success, config); };
    switch (config.RewardType) {
        case ResourceType::Gem:
            offer.AdPlacement = AdPlacement::OfferInstantGems;
            offer.OfferDescription = describe(std::to_string(config.RewardAmount));
            offer.OnRewardedCallback = rewarded;
            break;
        case ResourceType::MergeCoin:
            offer.AdPlacement = AdPlacement::OfferInstantMergeCoins;
            offer.OfferDescription = describe(std::to_string(config.RewardAmount));
            offer.OnRewardedCallback = rewarded;
            break;
        case ResourceType::IncomeSecond:
            offer.AdPlacement = AdPlacement::OfferInstantIncome;
            // The row counts seconds of income; the text shows what they are worth in Energy at
            // the moment the offer is built.
            offer.OfferDescription = describe(
                DoubleExtension::ToLetterSuffix(game->IncomeSecondToEnergy(config.RewardAmount)));
            offer.OnRewardedCallback = rewarded;
            break;
        case ResourceType::TimeskipSecond:
            offer.AdPlacement = AdPlacement::OfferInstantTimeSkip;
            offer.OfferDescription =
                describe(TimeFormatter::FormatDurationOneWord(config.RewardAmount));
            offer.OnRewardedCallback = rewarded;
            break;
        case ResourceType::AutoMerge:
            // The power starts when the dialog closes, after the video is over.
            offer.AdPlacement = AdPlacement::OfferAutoMerge;
            offer.OfferDescription =
                describe(TimeFormatter::FormatDurationOneWord(config.RewardAmount));
            offer.OnClosedCallback = rewarded;
            offer.AllowAdView = [] { return true; };
            break;
        default:
            engine::Log::Warning("Unhandled reward type: " + EnumName(config.RewardType));
            break;
    }
    return offer;
}

void RandomOfferManager::OnOfferRewarded(bool isSuccess, const OfferConfig& config) {
    // Leaves before anything changes: a failed attempt uses up no claim, moves no timer and saves
    // nothing.
    if (!isSuccess) {
        engine::Log::Info("RandomOfferManager::OnOfferRewarded not successful, config: " +
                          config.Name);
        return;
    }
    UIManager* ui = game->UIManager;
    switch (config.RewardType) {
        case ResourceType::Gem:
            game->IncrementResource(ResourceType::Gem, config.RewardAmount);
            engine::Audio::PlayCue("on-resource-rewarded");
            if (ui != nullptr) ui->ShowGemDoobers(config.RewardAmount);
            break;
        case ResourceType::MergeCoin:
            game->IncrementResource(ResourceType::MergeCoin, config.RewardAmount);
            engine::Audio::PlayCue("on-resource-rewarded");
            if (ui != nullptr) ui->ShowMergeCoinDoobers(config.RewardAmount);
            break;
        case ResourceType::IncomeSecond:
            game->IncrementResource(ResourceType::IncomeSecond, config.RewardAmount);
            engine::Audio::PlayCue("on-resource-rewarded");
            if (ui != nullptr) ui->ShowEnergyDoobers(1);
            break;
        case ResourceType::TimeskipSecond:
            game->SkipGameTime(static_cast<float>(config.RewardAmount),
                               config.GemCost <= 0 ? SkipTimeIdleDialogBehavior::None
                                                   : SkipTimeIdleDialogBehavior::HideGems);
            engine::Audio::PlayCue("on-create-gizmo");
            break;
        case ResourceType::AutoMerge: {
            // The auto-merge power for the offer's seconds.
            PowerManager& powers = *game->PowerManager;
            powers.Execute(powers.GetPowerConfig(PowerType::AutoMerge),
                           static_cast<float>(config.RewardAmount));
            engine::Audio::PlayCue("on-power-activated");
            break;
        }
        default:
            engine::Log::Warning("RandomOfferManager::OnOfferRewarded, unable to award: " +
                                 EnumName(config.RewardType));
            break;
    }
    // Counted on success only. Once the limiter refuses further requests, CanShowOffer keeps the
    // button away.
    if (offerRateLimiter != nullptr) offerRateLimiter->MakeRequest();
    // After a tap the button is already hidden, but calling this again draws a new delay counted
    // from the claim. It comes before the save so that the new show time is written too.
    HideOfferButton();
    // The price and the reward reach the save together.
    if (game->PersistenceManager != nullptr) game->PersistenceManager->SaveGame();
}

}  // namespace game
