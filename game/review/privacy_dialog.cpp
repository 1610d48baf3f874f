/*
 * Connects the dialog's buttons to their handlers and carries out what they ask for. Both link
 * buttons end in one helper, which opens an address or just logs it, while accepting updates the
 * player's record, tells listeners and closes the dialog.
 */
#include "game/review/privacy_dialog.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "platform/url_opener.h"

namespace game {

void PrivacyDialog::ColdBoot() {
    if (TermsOfServiceButton != nullptr)
        TermsOfServiceButton->onClick.AddListener([this] { OnTermsOfServiceClicked(); });
    if (PrivacyPolicyButton != nullptr)
        PrivacyPolicyButton->onClick.AddListener([this] { OnPrivacyPolicyClicked(); });
    if (AcceptButton != nullptr) AcceptButton->onClick.AddListener([this] { OnAcceptClicked(); });
    BaseDialog::ColdBoot();
}

void PrivacyDialog::Open(const std::string& url) {
    if (UrlOpener == nullptr) {
        engine::Log::Info("Would open " + url);
        return;
    }
    std::string error;
    // A link that fails to open costs a warning in the log; the dialog stays as it was.
    if (!UrlOpener->Open(url, &error)) engine::Log::Warning("Cannot open the link: " + error);
}

void PrivacyDialog::OnTermsOfServiceClicked() {
    if (game != nullptr && game->Config != nullptr) Open(game->Config->TermsOfServiceUrl);
}

void PrivacyDialog::OnPrivacyPolicyClicked() {
    if (game != nullptr && game->Config != nullptr) Open(game->Config->PrivacyPolicyUrl);
}

void PrivacyDialog::OnAcceptClicked() {
    // The flag is set before the event is raised, so a listener that reads the record already
    // finds the agreement there.
    if (game != nullptr && game->PlayerData != nullptr) game->PlayerData->AgreedToPolicies = true;
    if (game != nullptr && game->EventManager != nullptr)
        game->EventManager->onPrivacyPolicyAccepted.Raise();
    Hide();
}

}  // namespace game
