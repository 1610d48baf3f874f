#pragma once
// Asked when the back key is pressed over the plain game: quit, or play on.

#include "game/ui/base_dialog.h"

namespace engine::ui {
class Button;
}

namespace game {

class QuitDialog : public BaseDialog {
public:
    // Set with the scene.
    engine::ui::Button* QuitButton = nullptr;
    engine::ui::Button* StayButton = nullptr;

    void ColdBoot() override;
    /// Ends the game; the quit notification saves.
    static void QuitNow();
};

}  // namespace game
