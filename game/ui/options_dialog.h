#pragma once
// The options: sound and vibration on or off, help, a mail to support,
// skipping the tutorial, the versions; in developer builds the developer tools.

#include "game/ui/base_dialog.h"

namespace engine::ui {
class Text;
}

namespace game {

class OptionsDialog : public BaseDialog {
public:
    // Set with the scene.
    engine::GameObject* SkipTutorialButton = nullptr;
    /// The developer tools.
    engine::GameObject* CheatRoot = nullptr;
    engine::ui::Text* SoundText = nullptr;
    engine::ui::Text* VersionText = nullptr;
    engine::ui::Text* HapticsText = nullptr;

    using BaseDialog::Show;
    /// Stays current when a new configuration arrives.
    void ColdBoot() override;
    void Show() override;
    /// The texts, and which buttons show.
    void RefreshUI();
    void ToggleSound();
    void ToggleHaptics();
    /// Closes the options and opens the help.
    void ShowHelpDialog();
    /// Closes the options and opens the statistics.
    void ShowStatisticsDialog();
    void ContactSupport();
    /// Opens the accessibility choices over the options.
    void ShowAccessibilityDialog();
};

}  // namespace game
