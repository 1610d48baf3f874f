#pragma once
// Where the player adds time to the bonus income meter: a tier's time for
// Gems (what is left to a full meter, priced by the second, when less than a
// tier fits), or for a rewarded video while little time is left. The meter
// shows the tiers' bands, lit up to the time left.

#include <vector>

#include "game/ui/base_dialog.h"

namespace engine::ui {
class Button;
class RectTransform;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

/// One tier's label on the meter, and the divider before it.
struct BonusTierSection {
    engine::ui::Text* MultiplierText = nullptr;
    engine::ui::Image* Divider = nullptr;
};

class BonusIncomeDialog : public BaseDialog {
public:
    // Set with the scene (any may be null).
    engine::ui::Text* TimeRemainingText = nullptr;
    engine::ui::Text* GemCostText = nullptr;
    engine::ui::Text* AdText = nullptr;
    /// The meter: filled to the time left, and (ghost) to one more tier.
    engine::ui::Image* ProgressFill = nullptr;
    engine::ui::Image* GhostProgressFill = nullptr;
    engine::ui::Button* GemButton = nullptr;
    engine::ui::Button* AdButton = nullptr;
    engine::Color ActiveMultiplierColor{1, 1, 1, 1};
    engine::Color InactiveMultiplierColor{0.5f, 0.5f, 0.6f, 1};
    /// Where the tier labels go, spread over the meter's width.
    engine::ui::RectTransform* BonuseTiersRoot = nullptr;
    std::vector<BonusTierSection> TierSections;

    /// One label per tier of the configuration (again when it changes).
    void CreateTierSections();

    void ColdBoot() override;
    void Show() override;
    void Update() override;

    void UpdateUI();
    float MaxPossibleTimeToAdd() const;
    bool CanAddMoreTime() const { return MaxPossibleTimeToAdd() > 0; }
    int GemCost() const;
    bool CanAffordWithGems() const;
    bool CanWatchAd() const;
    bool IsOnTutorialStep() const;
    float GhostSliderValue() const;
    void OnGemPurchaseButtonClicked();
    void AddTimeWithAd();
    void OnVideoRewarded(bool success);
    void OnVideoAdClosed(bool success);
    void OnVideoAdAvailabilityChanged();

private:
    void StartAnimation();
    bool isAdAvailable = false;
    /// While a video plays the meter waits for its answer.
    bool waitingForAd = false;
    float lastUpdateTime = 0;
    float sliderStartValue = 0;
};

}  // namespace game
