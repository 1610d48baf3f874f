#pragma once
// The accessibility choices, opened from the options: the colour-vision
// palette (four), each object's kind number, reduced motion, the size of the
// interface's text (100, 125 or 150 %) and a high-contrast HUD. Every change
// is saved at once and announced (onAccessibilityChanged), so what shows it
// follows without a restart.

#include <array>
#include <cstdint>

#include "game/accessibility/accessibility_options.h"
#include "game/ui/base_dialog.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace game {

class AccessibilityDialog : public BaseDialog {
public:
    /// The text sizes offered, percent.
    static constexpr std::array<int32_t, 3> kTextScales{100, 125, 150};

    // Set with the scene: the buttons' images (lit when chosen) and labels.
    std::array<engine::ui::Image*, 4> ColourVisionButtons{};
    std::array<engine::ui::Image*, 3> TextScaleButtons{};
    engine::ui::Text* KindNumbersText = nullptr;
    engine::ui::Text* ReducedMotionText = nullptr;
    engine::ui::Text* HighContrastText = nullptr;
    /// A chosen choice's colour and the others'.
    engine::Color ChosenColor = engine::Color::White();
    engine::Color UnchosenColor = engine::Color::White();

    using BaseDialog::Show;
    void Show() override;
    void RefreshUI();

    void SetColourVision(ColourVisionMode mode);
    void ToggleKindNumbers();
    void ToggleReducedMotion();
    /// One of kTextScales; any other size is taken as the nearest of them.
    void SetTextScalePercent(int32_t percent);
    void ToggleHighContrastHud();

    /// The saved choices.
    const AccessibilityData& Choices() const;

private:
    AccessibilityData& Data();
    /// Saves, tells the listeners, shows the new state.
    void Changed();
};

}  // namespace game
