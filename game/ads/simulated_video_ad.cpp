/*
 * Plays the house advert's screen. Begin resets the texts, the clock and the close button, Update
 * then moves the orbs from the time elapsed, and the owner drives the countdown and the finished
 * state through SetSecondsLeft and ShowFinished.
 */
#include "game/ads/simulated_video_ad.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

void SimulatedVideoAd::ColdBoot() {
    if (AdCloseButton != nullptr)
        if (auto* button = AdCloseButton->GetComponent<engine::ui::Button>())
            button->onClick.AddListener([this] {
                // OnCloseClicked is looked up at the press, so it can be set or replaced after
                // ColdBoot.
                if (OnCloseClicked) OnCloseClicked();
            });
    BaseDialog::ColdBoot();
}

void SimulatedVideoAd::Begin(const std::string& placementName, float seconds) {
    // Update divides by this length, so it must stay above zero.
    videoSeconds = std::max(seconds, 0.1f);
    startedAt = engine::Time::unscaledTime();
    if (HeadlineText != nullptr) HeadlineText->text = "Merge the whole universe";
    if (PlacementText != nullptr) PlacementText->text = "Advert  \xC2\xB7  " + placementName;
    if (AdCloseButton != nullptr) AdCloseButton->SetActive(false);
    SetSecondsLeft(static_cast<int>(std::ceil(videoSeconds)));
    Show();
    // Places the orbs for time zero at once, so the end of an earlier showing is not seen.
    Update();
}

void SimulatedVideoAd::SetSecondsLeft(int seconds) {
    if (CountdownText != nullptr) CountdownText->text = "Reward in " + std::to_string(seconds);
}

void SimulatedVideoAd::ShowFinished() {
    if (CountdownText != nullptr) CountdownText->text = "Ad finished...";
    if (AdCloseButton != nullptr) AdCloseButton->SetActive(true);
}

void SimulatedVideoAd::Update() {
    // Two orbs drift together over the advert and merge into a bigger one
    // that keeps pulsing: the game's own loop, in a few seconds.
    float t = std::clamp((engine::Time::unscaledTime() - startedAt) / videoSeconds, 0.0f, 1.0f);
    // The orbs meet at 70% of the advert and slow down as they near. At t = 0.35, meet is 0.5,
    // eased 0.75 and gap 75, which puts the orbs at x = -115 and 115.
    float meet = std::min(t / 0.7f, 1.0f);
    float eased = 1 - (1 - meet) * (1 - meet);
    float gap = 300 * (1 - eased);
    float wobble = std::sin(engine::Time::unscaledTime() * 3.0f) * 12;
    if (LeftOrb != nullptr) {
        LeftOrb->SetAnchoredPosition({-gap - 40, 120 + wobble});
        LeftOrb->gameObject().SetActive(meet < 1);
    }
    if (RightOrb != nullptr) {
        RightOrb->SetAnchoredPosition({gap + 40, 120 - wobble});
        RightOrb->gameObject().SetActive(meet < 1);
    }
    if (MergedOrb != nullptr) {
        MergedOrb->gameObject().SetActive(meet >= 1);
        // The scale swings between 0.94 and 1.06.
        float pulse = 1 + 0.06f * std::sin(engine::Time::unscaledTime() * 5.0f);
        MergedOrb->SetLocalScale(pulse);
    }
}

}  // namespace game
