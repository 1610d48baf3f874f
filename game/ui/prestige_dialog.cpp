/*
 * Shows how far the current run has come towards a prestige and plays the sequence that carries it
 * out. While the dialog is open, energy changes redraw it from the PrestigeManager. A click begins
 * the prestige, locks the buttons and starts a routine that counts the bonus up, fades the dialog,
 * hides it and only then hands over to DoPrestigeSequence. IsPrestiging is the shared switch that
 * keeps UpdateUI and the back key out of the way meanwhile.
 */
#include "game/ui/prestige_dialog.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/routine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/prestige_manager.h"
#include "game/locale/locale_manager.h"
#include "game/numbers/double_extension.h"
#include "game/persistence/game_state_data.h"

namespace game {
namespace {

// The locale text of `id` with each {key} replaced.
std::string Localised(const Game& game, const std::string& id,
                      std::initializer_list<std::pair<const char*, std::string>> values) {
    std::string text = game.LocaleManager->GetString(id, id);
    for (const auto& [key, value] : values) {
        const std::string placeholder = std::string("{") + key + "}";
        // The search goes on behind the inserted value, so a value that contains its own
        // placeholder cannot loop forever. In "Level {level}" the match is at 6; with "7" put in,
        // the next search starts at 7.
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

// Takes a gain, not a full multiplier, so callers first subtract 1 from a multiplier: 1.5 is
// passed as 0.5 and reads 50. The percent sign is not added here.
std::string Percent(double multiplier) {
    return DoubleExtension::ToLetterSuffix(multiplier * 100);
}

void SetFill(engine::ui::Image* image, float amount) {
    // Keeps the bar within 0 and 1, so progress beyond the goal, say 1.3, draws as a full bar.
    if (image != nullptr) image->fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount);
}

}  // namespace

void PrestigeDialog::ColdBoot() {
    if (PrestigeButton != nullptr) PrestigeButton->onClick.AddListener([this] { OnClick(); });
    BaseDialog::ColdBoot();
}

void PrestigeDialog::Show() {
    BaseDialog::Show();
    if (Contents != nullptr) Contents->alpha = 1;
    // Subscribed only while shown, with Hide as the counterpart. The event reports later changes,
    // so the first drawing needs the direct call below.
    game->EventManager->onEnergyChanged.Subscribe(this, &PrestigeDialog::UpdateUI);
    UpdateUI();
}

void PrestigeDialog::Hide() {
    if (game != nullptr && game->EventManager != nullptr)
        game->EventManager->onEnergyChanged.Unsubscribe(this, &PrestigeDialog::UpdateUI);
    BaseDialog::Hide();
}

bool PrestigeDialog::OnBack() {
    // Reported as not handled during the sequence, so the key does not reach the base dialog's
    // handling halfway through.
    if (game->PrestigeManager->IsPrestiging) return false;
    return BaseDialog::OnBack();
}

void PrestigeDialog::SetBonusText(double percent) {
    if (EnergyBonusText != nullptr)
        EnergyBonusText->text = Localised(*game, "prestige-dialog-energy-bonus",
                                          {{"amount", DoubleExtension::ToLetterSuffix(percent)}});
}

void PrestigeDialog::UpdateUI() {
    const PrestigeManager& prestige = *game->PrestigeManager;
    if (prestige.IsPrestiging) return;  // the sequence owns the labels now
    const double accrued = prestige.GetProfitMutliplierAccrued();
    const double goal = prestige.GetProfitMultiplierGoalForPrestige();
    const bool can = prestige.CanPrestige();
    // The stored level counts from 0 and the player sees it from 1.
    if (CurrentLevelText != nullptr)
        CurrentLevelText->text =
            Localised(*game, "prestige-dialog-current-level",
                      {{"level", std::to_string(prestige.CurrentPrestigeLevel() + 1)}});
    // Only the part above 1 is a bonus: a multiplier of 1.5 shows as 50.
    SetBonusText((prestige.CurrentPrestigeMultiplier() - 1) * 100);
    // The first bar adds nothing and marks where the player stands; the second adds the accrued
    // gain and marks where a prestige now would lead.
    SetFill(TierFill, prestige.GetPrestigeTierProgress(0));
    SetFill(AfterPrestigeFill, prestige.GetPrestigeTierProgress(accrued));
    if (NextLevelText != nullptr)
        NextLevelText->text =
            Localised(*game, "prestige-dialog-next-level",
                      {{"amount", Percent(prestige.NextLevelProfitMultiplier() - 1)}});
    if (DescriptionText != nullptr)
        DescriptionText->text =
            Localised(*game, "prestige-dialog-description",
                      {{"amount", Percent(accrued)},
                       {"object-name", prestige.GetObjectConfigAfterPrestige().Name()}});
    if (LockIcon != nullptr) LockIcon->SetActive(!can);
    if (PrestigeButton != nullptr) PrestigeButton->SetInteractable(can);
    SetFill(UnlockFill, prestige.GetNextPrestigeUnlockProgress());
    // While locked, the button shows the goal beside what has been earned, so the player can see
    // what is still lacking.
    if (ButtonText != nullptr)
        ButtonText->text =
            can ? "Regenesis"
                : Localised(*game, "prestige-dialog-button",
                            {{"bonusGoal", Percent(goal)}, {"bonus", Percent(accrued)}});
}

void PrestigeDialog::OnClick() {
    PrestigeManager& prestige = *game->PrestigeManager;
    // Asked again on the click, as the button is only as current as the last UpdateUI.
    if (!prestige.CanPrestige()) return;
    prestige.BeginPrestige();
    // Set here directly because UpdateUI, which normally controls this button, returns early
    // during a prestige.
    if (PrestigeButton != nullptr) PrestigeButton->SetInteractable(false);
    if (ButtonText != nullptr) ButtonText->text = "Regenesis in Progress...";
    if (CloseButton != nullptr) CloseButton->SetInteractable(false);
    StartRoutine(PrestigeSequence());
}

engine::Routine PrestigeDialog::PrestigeSequence() {
    PrestigeManager& prestige = *game->PrestigeManager;
    // The run's earnings as they stand at the click: the sequence shows them.
    const double accrued = prestige.GetProfitMutliplierAccrued();
    const double bonus = (prestige.CurrentPrestigeMultiplier() - 1) * 100;
    const float tierFrom = prestige.GetPrestigeTierProgress(0);
    const float tierTo = prestige.GetPrestigeTierProgress(accrued);
    engine::TweenTarget target(this, *this);
    // Here k runs from 0 to 1. With a bonus of 50 and 0.2 accrued, the label starts at 50, passes
    // 60 halfway and ends at 70, while the bar moves in step from its old progress to the new.
    engine::Tweens::Value(target, 0, 1, kCountUpTime,
                          [this, bonus, accrued, tierFrom, tierTo](float k) {
                              SetBonusText(bonus + accrued * 100 * k);
                              SetFill(TierFill, tierFrom + (tierTo - tierFrom) * k);
                          });
    // The routine does not follow the tween itself; it waits for the same length of time, so the
    // two durations must stay equal.
    co_await engine::WaitForSecondsRealtime(kCountUpTime);
    prestige.PrestigeReady();
    if (Contents != nullptr)
        engine::Tweens::To<float>(
            engine::TweenTarget(*Contents), [c = Contents] { return c->alpha; },
            [c = Contents](float a) { c->alpha = a; }, 0.0f, kContentFadeTime)
            .SetEase(engine::Ease::OutCirc);
    FadeOutBackground();
    // The contents and the background fade at the same time; this one wait covers the content fade
    // and the pause after it.
    co_await engine::WaitForSecondsRealtime(kContentFadeTime + kPauseTime);
    // Hiding also unsubscribes from energy changes, so those made by DoPrestigeSequence no longer
    // redraw this dialog.
    Hide();
    // Undone after hiding, so the contents do not flash back into view.
    if (Contents != nullptr) Contents->alpha = 1;
    // UpdateUI never touches the close button, so the lock set in OnClick has to be lifted here.
    if (CloseButton != nullptr) CloseButton->SetInteractable(true);
    prestige.DoPrestigeSequence();
}

}  // namespace game
