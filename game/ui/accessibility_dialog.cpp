/*
 * The dialog keeps no copy of the choices: it reads and writes the accessibility data inside the
 * player's data directly. Each setter changes one field and then goes through Changed, which
 * saves, raises the event and redraws the dialog. Show redraws too, so changes made elsewhere
 * appear on opening.
 */
#include "game/ui/accessibility_dialog.h"

#include <cstdlib>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"

namespace game {
namespace {

std::string OnOff(const char* what, bool on) {
    return std::string(what) + (on ? ": on" : ": off");
}

}  // namespace

AccessibilityData& AccessibilityDialog::Data() {
    return game->PlayerData->Accessibility;
}

const AccessibilityData& AccessibilityDialog::Choices() const {
    return game->PlayerData->Accessibility;
}

void AccessibilityDialog::Show() {
    BaseDialog::Show();
    RefreshUI();
}

void AccessibilityDialog::RefreshUI() {
    const AccessibilityData& a = Choices();
    // A button's position in the array is its meaning: button i stands for the mode whose numeric
    // value is i, so the scene must fill the array in enum order. Empty slots are skipped.
    for (size_t i = 0; i < ColourVisionButtons.size(); ++i)
        if (engine::ui::Image* b = ColourVisionButtons[i])
            b->color = static_cast<size_t>(a.ColourVision) == i ? ChosenColor : UnchosenColor;
    for (size_t i = 0; i < TextScaleButtons.size(); ++i)
        if (engine::ui::Image* b = TextScaleButtons[i])
            b->color = a.TextScalePercent == kTextScales[i] ? ChosenColor : UnchosenColor;
    if (KindNumbersText != nullptr)
        KindNumbersText->text = OnOff("Kind numbers", a.ShowKindNumbers);
    if (ReducedMotionText != nullptr)
        ReducedMotionText->text = OnOff("Reduced motion", a.ReducedMotion);
    if (HighContrastText != nullptr)
        HighContrastText->text = OnOff("High-contrast HUD", a.HighContrastHud);
}

void AccessibilityDialog::SetColourVision(ColourVisionMode mode) {
    if (Data().ColourVision == mode) return;
    Data().ColourVision = mode;
    Changed();
}

void AccessibilityDialog::ToggleKindNumbers() {
    Data().ShowKindNumbers = !Data().ShowKindNumbers;
    Changed();
}

void AccessibilityDialog::ToggleReducedMotion() {
    Data().ReducedMotion = !Data().ReducedMotion;
    Changed();
}

// Snaps to the closest offered size: 130 is 30, 5 and 20 away from 100, 125 and 150, so it becomes
// 125, and 200 becomes 150.
void AccessibilityDialog::SetTextScalePercent(int32_t percent) {
    int32_t nearest = kTextScales.front();
    for (int32_t offered : kTextScales)
        if (std::abs(offered - percent) < std::abs(nearest - percent)) nearest = offered;
    // Compared after snapping, so asking for 120 while 125 is set neither saves nor raises the
    // event.
    if (Data().TextScalePercent == nearest) return;
    Data().TextScalePercent = nearest;
    Changed();
}

void AccessibilityDialog::ToggleHighContrastHud() {
    Data().HighContrastHud = !Data().HighContrastHud;
    Changed();
}

// Must run after the field is written, since the save, the listeners and the redraw all read the
// stored data.
void AccessibilityDialog::Changed() {
    if (game->PersistenceManager != nullptr) game->PersistenceManager->SaveGame();
    game->EventManager->onAccessibilityChanged.Raise();
    RefreshUI();
}

}  // namespace game
