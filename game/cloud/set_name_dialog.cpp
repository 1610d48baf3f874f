/*
 * Fills the input with the cloud user's display name and hands the edited text, stripped of spaces
 * at both ends, to the cloud manager. Widgets, game and manager are tested for null first, so the
 * dialog also opens and closes without them.
 */
#include "game/cloud/set_name_dialog.h"

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/cloud/cloud_manager.h"
#include "game/core/game.h"

namespace game {

void SetNameDialog::ColdBoot() {
    if (NameInput != nullptr) NameInput->characterLimit = kMaxNameLength;
    if (SubmitButton != nullptr)
        SubmitButton->onClick.AddListener([this] { OnSubmitButtonClicked(); });
    BaseDialog::ColdBoot();
}

void SetNameDialog::Show() {
    BaseDialog::Show();
    if (NameInput == nullptr) return;
    const CloudManager* cloud = game != nullptr ? game->CloudManager : nullptr;
    NameInput->SetTextWithoutNotify(cloud != nullptr && cloud->User ? cloud->User->DisplayName
                                                                    : std::string());
}

void SetNameDialog::OnSubmitButtonClicked() {
    std::string name = NameInput != nullptr ? NameInput->text() : std::string();
    const size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? ""
                                      : name.substr(first, name.find_last_not_of(' ') - first + 1);
    // A name of spaces alone is empty by now and sends nothing, while "  Star Cat " sends "Star
    // Cat".
    if (!name.empty() && game != nullptr && game->CloudManager != nullptr)
        game->CloudManager->SetUserDisplayName(name);
    Hide();
}

}  // namespace game
