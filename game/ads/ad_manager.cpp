/*
 * Chooses between a mediation agent and a simulated one for videos and banners, and forwards
 * resume and pause to the chosen agents.
 */
#include "game/ads/ad_manager.h"

#include "game/ads/simulated_banner_ad_agent.h"
#include "game/ads/simulated_video_ad_agent.h"

namespace game {

VideoAdAgentBase* AdManager::VideoAgent() const {
    if (MediationVideoAdAgent != nullptr) return MediationVideoAdAgent;
    return SimulatedVideoAdAgent;
}

BannerAdAgentBase* AdManager::BannerAgent() const {
    if (MediationBannerAdAgent != nullptr) return MediationBannerAdAgent;
    return SimulatedBannerAdAgent;
}

void AdManager::Resume() {
    BaseManager::Resume();
    // Runs on every resume, so an agent's Initialize has to bear repeated calls. With neither
    // agent set the getter returns null and the step is skipped.
    if (VideoAdAgentBase* video = VideoAgent()) video->Initialize();
    if (BannerAdAgentBase* banner = BannerAgent()) banner->Initialize();
}

void AdManager::OnApplicationPause(bool paused) {
    if (VideoAdAgentBase* video = VideoAgent()) video->Suspend(paused);
}

}  // namespace game
