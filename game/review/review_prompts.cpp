/*
 * Boots both dialogs on first use and shows either on request.
 */
#include "game/review/review_prompts.h"

#include "game/review/privacy_dialog.h"
#include "game/review/review_dialog.h"

namespace game {

void ReviewPrompts::Initialize() {
    if (initialized) return;
    // Each ColdBoot adds button listeners, so a second run would make one click fire its handler
    // twice.
    initialized = true;
    if (PrivacyDialog != nullptr) PrivacyDialog->ColdBoot();
    if (ReviewDialog != nullptr) ReviewDialog->ColdBoot();
}

void ReviewPrompts::ShowPrivacyDialog() {
    Initialize();
    if (PrivacyDialog != nullptr) PrivacyDialog->Show();
}

void ReviewPrompts::ShowReviewDialog() {
    Initialize();
    if (ReviewDialog != nullptr) ReviewDialog->Show();
}

}  // namespace game
