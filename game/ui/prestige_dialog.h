#pragma once
// Regenesis: the player's level and bonus, how far the run has got toward
// the next prestige, what a prestige would add, and the button that starts
// it. The button's sequence counts the bonus up, pulls the universe in and
// hands over to the prestige manager.

#include "engine/routine.h"
#include "game/ui/base_dialog.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PrestigeDialog : public BaseDialog {
public:
    static constexpr float kCountUpTime = 2;
    static constexpr float kContentFadeTime = 1;
    static constexpr float kPauseTime = 0.5f;

    // Set with the scene (any may be null).
    engine::ui::Text* CurrentLevelText = nullptr;
    engine::ui::Text* EnergyBonusText = nullptr;
    engine::ui::Text* NextLevelText = nullptr;
    engine::ui::Text* DescriptionText = nullptr;
    engine::ui::Text* ButtonText = nullptr;
    /// The tier now, and after this prestige.
    engine::ui::Image* TierFill = nullptr;
    engine::ui::Image* AfterPrestigeFill = nullptr;
    /// The run's progress toward the goal, shown under the lock.
    engine::ui::Image* UnlockFill = nullptr;
    engine::GameObject* LockIcon = nullptr;
    engine::ui::Button* PrestigeButton = nullptr;
    /// Fades the contents out at the end of the button's sequence.
    engine::ui::CanvasGroup* Contents = nullptr;

    void ColdBoot() override;
    void Show() override;
    void Hide() override;
    /// Once the sequence runs the dialog stays until it hides itself.
    bool OnBack() override;
    void UpdateUI();
    /// The button: starts the sequence (nothing when a prestige is not possible).
    void OnClick();

private:
    engine::Routine PrestigeSequence();
    /// The bonus label's text for a bonus of `percent`.
    void SetBonusText(double percent);
};

}  // namespace game
