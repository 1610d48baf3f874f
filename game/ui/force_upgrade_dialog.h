#pragma once
// This version of the game is too old to play on: the player is sent to the
// store page. The dialog has no close button and the back key leaves it up.

#include <string>

#include "game/ui/base_dialog.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class ForceUpgradeDialog : public BaseDialog {
public:
    // Set with the scene.
    engine::ui::Text* MessageText = nullptr;
    engine::ui::Button* UpgradeButton = nullptr;

    using BaseDialog::Show;
    void ColdBoot() override;
    /// Shows `message` (empty: the usual one) and remembers `url`, the page
    /// the upgrade button opens (empty: the configured store page).
    void Show(const std::string& message, const std::string& url);
    bool OnBack() override { return false; }
    /// Opens the store page.
    void OnUpgradeButtonClicked();
    /// What the upgrade button opens.
    std::string UpgradeUrl() const;

private:
    std::string url;
};

}  // namespace game
