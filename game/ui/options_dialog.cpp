/*
 * Draws the options from the player's data, the configuration and the haptics manager, and passes
 * clicks on to the managers. RefreshUI writes all the labels and decides which buttons show; Show,
 * both toggles and the configuration event end in it. A handler therefore changes the state first
 * and redraws afterwards.
 */
#include "game/ui/options_dialog.h"

#include <mv_build_settings.h>

#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/tutorial/tutorial_state.h"
#include "game/ui/accessibility_dialog.h"
#include "game/ui/haptics_manager.h"
#include "game/ui/help_dialog.h"
#include "game/ui/options_manager.h"
#include "game/ui/statistics_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/util/helpers.h"

namespace game {

void OptionsDialog::ColdBoot() {
    // RefreshUI does not ask whether the dialog is showing, so an update also rewrites the labels
    // of a closed one.
    game->EventManager->onConfigUpdated.Subscribe(this, &OptionsDialog::RefreshUI);
    BaseDialog::ColdBoot();
}

void OptionsDialog::Show() {
    BaseDialog::Show();
    RefreshUI();
}

void OptionsDialog::RefreshUI() {
    if (CheatRoot != nullptr) CheatRoot->SetActive(game->IsDeveloperBuild());
    if (SkipTutorialButton != nullptr)
        SkipTutorialButton->SetActive(game->PlayerData->TutorialState != TutorialState::Disabled);
    if (VersionText != nullptr) {
        // Each call replaces one key in the text that the previous call returned, and only the
        // finished line reaches the label.
        std::string info = Helpers::Localize("options-dialog-info");
        info = Helpers::LocalizeReplace(info, "app-version", std::string(mv_build::kAppVersion));
        info = Helpers::LocalizeReplace(info, "config-version",
                                        std::to_string(game->Config->ConfigVersion));
        VersionText->text = Helpers::LocalizeReplace(info, "player-id", game->PlayerIdShort());
    }
    // The text names the present state, not what a click would do.
    if (SoundText != nullptr)
        SoundText->text =
            Helpers::Localize(game->PlayerData->SoundIsMuted ? "options-dialog-audio-muted"
                                                             : "options-dialog-audio-unmuted");
    if (HapticsText != nullptr)
        HapticsText->text =
            Helpers::Localize(game->HapticsManager->IsMuted() ? "options-dialog-haptics-muted"
                                                              : "options-dialog-haptics-unmuted");
}

void OptionsDialog::ToggleSound() {
    OptionsManager& options = *game->OptionsManager;
    // The setter only stores the choice; the call after it makes the choice audible. From unmuted,
    // true is stored, read back and passed on to silence the audio.
    options.SetSoundIsMuted(!options.SoundIsMuted());
    options.SetAudioController(options.SoundIsMuted());
    RefreshUI();
}

void OptionsDialog::ToggleHaptics() {
    HapticsManager& haptics = *game->HapticsManager;
    haptics.SetIsMuted(!haptics.IsMuted());
    RefreshUI();
}

void OptionsDialog::ShowHelpDialog() {
    // Closes even when there is no help dialog to open.
    Hide();
    if (game->UIManager->HelpDialog != nullptr) game->UIManager->HelpDialog->Show();
}

void OptionsDialog::ShowStatisticsDialog() {
    Hide();
    if (game->UIManager->StatisticsDialog != nullptr) game->UIManager->StatisticsDialog->Show();
}

void OptionsDialog::ShowAccessibilityDialog() {
    // No Hide here: the options stay open underneath.
    if (game->UIManager->AccessibilityDialog != nullptr)
        game->UIManager->AccessibilityDialog->Show();
}

void OptionsDialog::ContactSupport() {
    game->OptionsManager->ContactSupport();
}

}  // namespace game
