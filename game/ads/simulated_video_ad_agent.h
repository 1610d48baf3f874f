#pragma once
// The desktop's rewarded videos: there is no advert network, so the game
// plays a house advert of its own. It loads, fills, pays and fails as a
// network's advert would, and what it does next can be chosen (scripts and
// the developer tools), so every caller's reward and failure path can be
// played.

#include <string>

#include "game/ads/video_ad_agent_base.h"
#include "game/util/enum_traits.h"

namespace game {

class SimulatedVideoAd;

/// How the simulated network answers loads.
#define MV_SIMULATED_AD_FILLS(X) \
    X(Fill, 0)                   \
    X(NoFill, 1)                 \
    X(LoadFail, 2)
MV_DESCRIBED_ENUM(SimulatedAdFill, int32_t, MV_SIMULATED_AD_FILLS);

class SimulatedVideoAdAgent : public VideoAdAgentBase {
public:
    /// Game seconds a load takes.
    static constexpr float kLoadSeconds = 1;
    /// Real seconds of advert before the reward.
    static constexpr float kVideoSeconds = 5;

    /// The advert's screen; set with the scene.
    SimulatedVideoAd* Video = nullptr;

    void Initialize() override;
    bool IsAdAvailable() const override { return available; }
    void ShowAd(AdPlacement placement, Callback onRewarded, Callback onClosed) override;
    void Update() override;

    // The controls of the simulated network.

    /// Fill: loads succeed (and a load starts now if none is ready).
    /// NoFill and LoadFail withdraw the advert that is ready; the loads
    /// that follow fail with "no fill" or a network error.
    void SetFill(SimulatedAdFill fill);
    SimulatedAdFill Fill() const { return fill; }
    /// The next ShowAd fails to display.
    void FailNextShow() { failNextShow = true; }
    /// The next advert is closed halfway, before its reward.
    void CloseNextEarly() { closeNextEarly = true; }
    /// Closes the advert showing now without its reward (the player left).
    void CloseEarly();
    /// The close button: ends the advert once its reward is paid.
    void CloseAd();

    bool IsShowing() const { return showing; }
    bool IsLoading() const { return loading; }
    /// Whether the advert showing has paid.
    bool HasRewarded() const { return rewarded; }

private:
    void StartLoad();
    void FinishLoad();
    void Finish(bool success);

    SimulatedAdFill fill = SimulatedAdFill::Fill;
    bool initialized = false;
    bool available = false;
    bool loading = false;
    bool loadFailed = false;
    bool failNextShow = false;
    bool closeNextEarly = false;
    bool closeEarly = false;
    bool showing = false;
    bool rewarded = false;
    float loadDoneAt = 0;
    float showStartedAt = 0;
    AdPlacement placement = AdPlacement::IdleIncome2x;
};

}  // namespace game
