/*
 * Asks the player to update and opens a page from the button. The address given to Show is kept
 * until the click, when an empty one falls back to the configuration's.
 */
#include "game/ui/force_upgrade_dialog.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/ui/options_manager.h"

namespace game {

void ForceUpgradeDialog::ColdBoot() {
    if (UpgradeButton != nullptr)
        UpgradeButton->onClick.AddListener([this] { OnUpgradeButtonClicked(); });
    BaseDialog::ColdBoot();
}

void ForceUpgradeDialog::Show(const std::string& message, const std::string& upgradeUrl) {
    // Stored even when empty, so an address from an earlier Show does not linger.
    url = upgradeUrl;
    if (MessageText != nullptr)
        MessageText->text =
            message.empty() ? "A new version of Mergeverse is out. Update it to play on." : message;
    Show();
}

std::string ForceUpgradeDialog::UpgradeUrl() const {
    if (!url.empty()) return url;
    // Without a configuration the result is empty.
    return game != nullptr && game->Config != nullptr ? game->Config->AndroidAppUrl : "";
}

void ForceUpgradeDialog::OnUpgradeButtonClicked() {
    if (game != nullptr && game->OptionsManager != nullptr)
        game->OptionsManager->OpenUrl(UpgradeUrl());
}

}  // namespace game
