#pragma once
// Asks a new player to accept the terms of service and the privacy policy;
// each opens in the desktop's browser. Accepting is stored in the player's
// record (and may happen at any time, also outside the introduction).

#include "game/ui/base_dialog.h"

namespace platform {
class UrlOpener;
}

namespace game {

class PrivacyDialog : public BaseDialog {
public:
    /// Opens the links; not owned, outlives the scene (null: links are only logged).
    platform::UrlOpener* UrlOpener = nullptr;
    // Set with the scene.
    engine::ui::Button* TermsOfServiceButton = nullptr;
    engine::ui::Button* PrivacyPolicyButton = nullptr;
    engine::ui::Button* AcceptButton = nullptr;

    void ColdBoot() override;
    void OnTermsOfServiceClicked();
    void OnPrivacyPolicyClicked();
    /// AgreedToPolicies, onPrivacyPolicyAccepted, hide.
    void OnAcceptClicked();

private:
    void Open(const std::string& url);
};

}  // namespace game
