/*
 * Shows the unclaimed idle income from the player's record and pays it out at a multiplier that
 * depends on the button used. Each claim that goes ahead runs through Pay, which pays and saves,
 * and then Hide, which tells the listeners only if Pay succeeded. Show and the subscribed events
 * refresh the whole dialog through UpdateDialog, while Update reapplies just the away line and the
 * button flags. Initialize must have run before the buttons and events do anything.
 */
#include "game/economy/idle_income_dialog.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ads/video_ad_agent_base.h"
#include "game/analytics/analytics_manager.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/income_tracker.h"
#include "game/numbers/double_extension.h"
#include "game/numbers/number_text.h"
#include "game/numbers/time_formatter.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/ui/ui_manager.h"
#include "game/util/helpers.h"

namespace game {
namespace {

void SetShown(engine::ui::Button* button, bool shown) {
    if (button != nullptr) button->gameObject().SetActive(shown);
}

void SetInteractable(engine::ui::Button* button, bool interactable) {
    if (button != nullptr) button->SetInteractable(interactable);
}

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

}  // namespace

// The flag is cleared before the work, so a repeated call cannot subscribe or add the button
// listeners twice, which would run a claim twice per tap.
void IdleIncomeDialog::Initialize() {
    if (!coldBoot) return;
    coldBoot = false;
    ColdBoot();
}

void IdleIncomeDialog::ColdBoot() {
    if (game != nullptr && game->EventManager != nullptr) {
        EventManager& events = *game->EventManager;
        events.onGemsChanged.Subscribe(this, &IdleIncomeDialog::UpdateDialog);
        events.onVideoAdAvailabilityChanged.Subscribe(this, &IdleIncomeDialog::UpdateDialog);
        events.onConfigUpdated.Subscribe(this, &IdleIncomeDialog::UpdateDialog);
    }
    if (ClaimForGemsButton != nullptr)
        ClaimForGemsButton->onClick.AddListener([this] { ClaimForGems(); });
    if (ClaimForAdButton != nullptr)
        ClaimForAdButton->onClick.AddListener([this] { ClaimForAd(); });
    if (ClaimForRegularButton != nullptr)
        ClaimForRegularButton->onClick.AddListener([this] { Claim1x(); });
    // The close button collects plainly (its label shows that amount), so
    // it is wired here rather than by the base, which would only hide.
    if (CloseButton != nullptr) CloseButton->onClick.AddListener([this] { Claim1x(); });
    // Calls the base directly, so hiding at start neither flashes the screen nor reports a
    // collection.
    if (HideOnInitialize) BaseDialog::Hide();
}

void IdleIncomeDialog::Show() {
    ++TimesShown;
    claimed = false;
    ClaimForGemsButtonShown = true;
    ClaimForAdButtonShown = true;
    ClaimButtonShown = false;
    // UpdateDialog can run from an event while the dialog is hidden and fill this line, so it is
    // emptied here to be written afresh for this absence.
    AwayText.clear();
    BaseDialog::Show();
    UpdateDialog();
}

void IdleIncomeDialog::Hide() {
    // Read before the base hides the dialog, since afterwards the answer would be lost. Hiding a
    // dialog that is not showing gives no flash and no event.
    const bool wasShowing = IsShowing();
    BaseDialog::Hide();
    if (!wasShowing || game == nullptr) return;
    if (game->UIManager != nullptr)
        game->UIManager->DoFlashEffect(engine::Color(1, 235.0f / 255, 4.0f / 255, 1), 0.5f,
                                       engine::Ease::Linear);
    // Raised after the base has hidden the dialog, and only for a paid claim. The flag is then
    // cleared so that one claim is reported once.
    if (claimed && game->EventManager != nullptr) game->EventManager->onCollectedIdleIncome.Raise();
    claimed = false;
}

bool IdleIncomeDialog::OnBack() {
    Claim1x();
    return true;
}

void IdleIncomeDialog::Update() {
    // Picks up an away line or button flags that were changed after Show without an event to
    // announce them.
    ApplyVisibility();
}

void IdleIncomeDialog::UpdateDialog() {
    if (game == nullptr || game->PlayerData == nullptr || game->Config == nullptr) return;
    const PlayerPropertiesData& p = *game->PlayerData;
    // Show clears the line; a time skip writes its own after Show, which the
    // events that follow must keep.
    if (AwayText.empty())
        AwayText =
            Helpers::LocalizeReplace(Helpers::Localize("idle-away-text"), "time",
                                     TimeFormatter::FormatDurationOneWord(p.UnclaimedIdleDuration));
    SetText(IncomeText, DoubleExtension::ToLetterSuffix(p.UnclaimedIdleIncome));

    // Too few Gems only disables the button; whether it is visible depends on its flag alone.
    SetInteractable(ClaimForGemsButton, HasEnoughGems());
    SetText(GemCostText, std::to_string(GetGemCost()));
    std::string gems = Helpers::LocalizeReplace(Helpers::Localize("idle-gem-collect-button"),
                                                "multiplier", FormatGeneral(kGemMultiplier, 2));
    SetText(GemButtonText,
            Helpers::LocalizeReplace(gems, "amount", DoubleExtension::ToLetterSuffix(GemIncome())));

    SetInteractable(ClaimForAdButton, IsAdAvailable());
    SetText(AdButtonText, GetAdButtonText());

    SetText(CloseButtonText,
            Helpers::LocalizeReplace(Helpers::Localize("idle-close-button"), "amount",
                                     DoubleExtension::ToLetterSuffix(p.UnclaimedIdleIncome)));
    ApplyVisibility();
}

void IdleIncomeDialog::ApplyVisibility() {
    SetText(AwayTextLabel, AwayText);
    SetShown(ClaimForGemsButton, ClaimForGemsButtonShown);
    SetShown(ClaimForAdButton, ClaimForAdButtonShown);
    SetShown(ClaimForRegularButton, ClaimButtonShown);
}

float IdleIncomeDialog::IdleIncomeDuration() const {
    // Time beyond MaxTimeAway does not raise the Gem price. Needs game, Config and PlayerData to
    // be set, as do the helpers below that read them.
    return std::min(game->Config->MaxTimeAway, game->PlayerData->UnclaimedIdleDuration);
}

int IdleIncomeDialog::GetGemCost() const {
    const float perGem = game->Config->IdleIncomeBonusSecondsPerGem;
    if (perGem <= 0) return 0;
    // Rounded up, so a started block costs a full Gem: 7200 s at 1000 s per Gem is 7.2, charged as
    // 8. A rate of zero or less makes the claim free instead of dividing by it.
    return static_cast<int>(std::ceil(IdleIncomeDuration() / perGem));
}

bool IdleIncomeDialog::HasEnoughGems() const {
    return game->Gems() >= GetGemCost();
}

double IdleIncomeDialog::GemIncome() const {
    return game->PlayerData->UnclaimedIdleIncome * kGemMultiplier;
}

bool IdleIncomeDialog::IsUnderMaxAdBonusDuration() const {
    return game->PlayerData->UnclaimedIdleDuration <= game->Config->IdleIncomeMaxAdBonusDuration;
}

float IdleIncomeDialog::IdleIncomeAdMultiplier() const {
    if (IsUnderMaxAdBonusDuration()) return kShortAbsenceAdMultiplier;
    // Past the limit the advert adds a fixed stretch of time rather than doubling. With a limit of
    // 4 hours and 16 hours away the multiplier is 1 + 4/16 = 1.25, so 1000 unclaimed pays 1250.
    // Just past the limit it is still close to 2, so the offer does not jump there.
    return 1 + game->Config->IdleIncomeMaxAdBonusDuration / game->PlayerData->UnclaimedIdleDuration;
}

double IdleIncomeDialog::AdBonusIncome() const {
    return game->PlayerData->UnclaimedIdleIncome * IdleIncomeAdMultiplier();
}

std::string IdleIncomeDialog::GetAdButtonText() const {
    std::string text;
    if (!IsAdAvailable()) {
        text = Helpers::Localize("idle-ad-loading");
    } else if (IsUnderMaxAdBonusDuration()) {
        text = Helpers::LocalizeReplace(Helpers::Localize("idle-ad-collect-button"), "multiplier",
                                        FormatGeneral(IdleIncomeAdMultiplier(), 2));
    } else {
        // The long-absence text names the hours added instead of a multiplier: a limit of 14400 s
        // reads as 4.
        const auto hours =
            static_cast<long>(std::lround(game->Config->IdleIncomeMaxAdBonusDuration / 3600));
        text = Helpers::LocalizeReplace(Helpers::Localize("idle-ad-collect-time-button"), "hours",
                                        std::to_string(hours));
    }
    return Helpers::LocalizeReplace(text, "amount",
                                    DoubleExtension::ToLetterSuffix(AdBonusIncome()));
}

bool IdleIncomeDialog::IsAdAvailable() const {
    if (game == nullptr || game->AdManager == nullptr) return false;
    const VideoAdAgentBase* agent = game->AdManager->VideoAgent();
    return agent != nullptr && agent->IsAdAvailable();
}

bool IdleIncomeDialog::Pay(double multiplier) {
    PlayerPropertiesData& p = *game->PlayerData;
    // Either figure above zero is enough, so an absence that earned nothing can still be claimed
    // and cleared.
    if (p.UnclaimedIdleIncome <= 0 && p.UnclaimedIdleDuration <= 0) return false;
    // Payment and clearing happen on the record together, and the save
    // follows before anything else runs: a save either holds the income
    // unclaimed or holds it paid, never both and never neither.
    game->IncomeTracker->ClaimIdleIncome(multiplier);
    if (game->PersistenceManager != nullptr) game->PersistenceManager->SaveGame();
    // No onEnergyChanged: the payout is not income of this moment, and the
    // counter shows it with the next change.
    claimed = true;
    return true;
}

void IdleIncomeDialog::EnergySparkles() {
    engine::Audio::PlayCue("on-idle-gem-collect");
    if (game->UIManager != nullptr) game->UIManager->ShowEnergyDoobers(1);
}

void IdleIncomeDialog::Claim1x() {
    if (game == nullptr || game->PlayerData == nullptr) return;
    // Pay comes before Hide because Hide reads the claimed flag that Pay sets. With nothing left
    // to pay, the dialog still closes, without sparkles or event.
    if (Pay(1)) EnergySparkles();
    Hide();
}

void IdleIncomeDialog::ClaimForGems() {
    if (game == nullptr || game->PlayerData == nullptr) return;
    const int cost = GetGemCost();
    // A second tap, or one on a dialog already collected, must not charge.
    if (game->PlayerData->UnclaimedIdleIncome <= 0 || !HasEnoughGems()) return;
    if (game->AnalyticsManager != nullptr)
        game->AnalyticsManager->LogEvent(
            "GemSpent", {{"gem_amount", cost}, {"purchase_type", std::string("idle_income_2x")}});
    // Charged before Pay, because Pay saves: that save then holds both the lower Gem balance and
    // the paid income. The check above is stricter than the one in Pay, so Gems are never taken
    // for zero income.
    game->SetGems(game->Gems() - cost);
    if (Pay(kGemMultiplier)) EnergySparkles();
    Hide();
}

void IdleIncomeDialog::ClaimForAd() {
    // Also covers a missing game or AdManager, so the call below needs no checks of its own. The
    // callback holds this dialog, which must therefore outlive the advert.
    if (!IsAdAvailable()) return;
    game->AdManager->VideoAgent()->ShowAd(AdPlacement::IdleIncome2x,
                                          [this](bool success) { OnVideoRewarded(success); });
}

void IdleIncomeDialog::OnVideoRewarded(bool success) {
    if (game == nullptr || game->PlayerData == nullptr) return;
    // The multiplier is worked out when the advert ends, from the record as it is then. After a
    // failed advert nothing is paid: the dialog closes, the income stays unclaimed in the record
    // and no collection is reported.
    if (success && Pay(IdleIncomeAdMultiplier())) EnergySparkles();
    Hide();
}

}  // namespace game
