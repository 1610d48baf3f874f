#pragma once
// The name the player shows on the leaderboard: an input filled with the
// current one; the server's confirmation renames every score of the player.

#include "game/ui/base_dialog.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class SetNameDialog : public BaseDialog {
public:
    /// Longest name the server takes.
    static constexpr int kMaxNameLength = 24;

    /// Set with the scene.
    engine::ui::Text* NameText = nullptr;
    engine::ui::InputField* NameInput = nullptr;
    engine::ui::Button* SubmitButton = nullptr;

    void ColdBoot() override;
    using BaseDialog::Show;
    /// Shows the dialog with the user's current name in the input.
    void Show() override;
    /// Sends the name (trimmed; an empty one changes nothing) and hides.
    void OnSubmitButtonClicked();
};

}  // namespace game
