#pragma once
// Offers the Energy earned while the player was away (or skipped time):
// collect it plainly, tripled for Gems, or boosted by a rewarded video. The
// amount lives in the player's record until a claim, so the dialog reads
// everything it shows from there and stays right when Gems arrive, an advert
// loads or the configuration changes while it is open.

#include <string>

#include "game/ui/base_dialog.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class IdleIncomeDialog : public BaseDialog {
public:
    /// The gem claim always triples.
    static constexpr double kGemMultiplier = 3;
    /// Not exactly 2, so the ad never pays less than twice through rounding.
    static constexpr float kShortAbsenceAdMultiplier = 2.00001f;

    // Set with the scene (any may be null).
    engine::ui::Text* AwayTextLabel = nullptr;
    engine::ui::Text* IncomeText = nullptr;
    engine::ui::Text* GemCostText = nullptr;
    engine::ui::Text* AdButtonText = nullptr;
    engine::ui::Text* GemButtonText = nullptr;
    engine::ui::Text* CloseButtonText = nullptr;
    engine::ui::Button* ClaimForGemsButton = nullptr;
    engine::ui::Button* ClaimForAdButton = nullptr;
    engine::ui::Button* ClaimForRegularButton = nullptr;

    /// The away line; a time skip writes its own after Show.
    std::string AwayText;
    /// Which claims are offered; Show resets them (gems and ad, no regular)
    /// and a time skip narrows them after Show. Events never widen them.
    bool ClaimForGemsButtonShown = true;
    bool ClaimForAdButtonShown = true;
    bool ClaimButtonShown = false;
    int TimesShown = 0;

    /// Once, from the resume (before the idle income step): hides the dialog
    /// and follows Gems, advert availability and the configuration.
    void Initialize();
    void ColdBoot() override;
    void Show() override;
    void Hide() override;
    /// The back key collects plainly: leaving must not look like losing it.
    bool OnBack() override;
    void Update() override;

    void UpdateDialog();
    void Claim1x();
    void ClaimForGems();
    void ClaimForAd();
    void OnVideoRewarded(bool success);

    float IdleIncomeDuration() const;
    int GetGemCost() const;
    bool HasEnoughGems() const;
    double GemIncome() const;
    bool IsUnderMaxAdBonusDuration() const;
    float IdleIncomeAdMultiplier() const;
    double AdBonusIncome() const;
    std::string GetAdButtonText() const;
    bool IsAdAvailable() const;

private:
    /// Pays the unclaimed income × `multiplier` and saves in the same step;
    /// false when there was nothing left to pay (a second tap).
    bool Pay(double multiplier);
    void ApplyVisibility();
    void EnergySparkles();

    bool coldBoot = true;
    /// Set by a claim, read by Hide: only a paid claim tells the listeners.
    bool claimed = false;
};

}  // namespace game
