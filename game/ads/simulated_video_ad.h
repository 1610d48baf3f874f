#pragma once
// The simulated advert's screen: a full-screen house advert for the game
// itself (orbs that drift together and merge), with a countdown to the
// reward and a close button that appears once the reward is earned.

#include <functional>
#include <string>

#include "game/ui/base_dialog.h"

namespace engine::ui {
class Text;
class RectTransform;
}  // namespace engine::ui

namespace game {

class SimulatedVideoAd : public BaseDialog {
public:
    // Set with the scene.
    engine::ui::Text* HeadlineText = nullptr;
    engine::ui::Text* CountdownText = nullptr;
    engine::ui::Text* PlacementText = nullptr;
    engine::GameObject* AdCloseButton = nullptr;
    /// The two orbs of the animation and the one they merge into.
    engine::ui::RectTransform* LeftOrb = nullptr;
    engine::ui::RectTransform* RightOrb = nullptr;
    engine::ui::RectTransform* MergedOrb = nullptr;

    /// Called when the close button is pressed.
    std::function<void()> OnCloseClicked;

    void ColdBoot() override;
    /// Shows the advert from its start.
    void Begin(const std::string& placementName, float videoSeconds);
    /// "Reward in N".
    void SetSecondsLeft(int seconds);
    /// The reward is earned: the finished text and the close button.
    void ShowFinished();
    void Update() override;

private:
    float startedAt = 0;
    float videoSeconds = 1;
};

}  // namespace game
