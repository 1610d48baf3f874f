/*
 * Wires the dialog's buttons at boot: one ends the application, the other only hides the dialog,
 * and either may be absent.
 */
#include "game/ui/quit_dialog.h"

#include "engine/application.h"
#include "engine/ui/button.h"

namespace game {

void QuitDialog::ColdBoot() {
    if (QuitButton != nullptr) QuitButton->onClick.AddListener([] { QuitNow(); });
    if (StayButton != nullptr) StayButton->onClick.AddListener([this] { Hide(); });
    BaseDialog::ColdBoot();
}

void QuitDialog::QuitNow() {
    engine::Application::Quit();
}

}  // namespace game
