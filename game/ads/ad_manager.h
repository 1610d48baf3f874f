#pragma once
// Rewarded videos and the top banner: hands out the agents of the advert
// service in use. A phone build sets its network's agents; the desktop has
// none and uses the simulated ones.

#include "game/ads/ad_placement.h"
#include "game/core/base_manager.h"

namespace game {

class VideoAdAgentBase;
class BannerAdAgentBase;
class SimulatedVideoAdAgent;
class SimulatedBannerAdAgent;

class AdManager : public BaseManager {
public:
    // Set with the scene; the network's agents may be null.
    VideoAdAgentBase* MediationVideoAdAgent = nullptr;
    game::SimulatedVideoAdAgent* SimulatedVideoAdAgent = nullptr;
    BannerAdAgentBase* MediationBannerAdAgent = nullptr;
    game::SimulatedBannerAdAgent* SimulatedBannerAdAgent = nullptr;

    /// The network's agent when there is one, else the simulated one.
    VideoAdAgentBase* VideoAgent() const;
    BannerAdAgentBase* BannerAgent() const;

    /// Every resume: the video agent's Initialize; the banner's cold boot once.
    void Resume() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace game
