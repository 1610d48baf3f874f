#pragma once
// How the game is played, in a few paragraphs.

#include "game/ui/base_dialog.h"

namespace engine::ui {
class Text;
}

namespace game {

class HelpDialog : public BaseDialog {
public:
    /// Set with the scene.
    engine::ui::Text* HelpText = nullptr;

    using BaseDialog::Show;
    /// Every paragraph of the help, a blank line between two.
    void Show() override;
};

}  // namespace game
