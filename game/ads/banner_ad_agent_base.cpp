/*
 * Gives banner agents their one-time start, the configuration's say on visibility, and click
 * counts in the player's statistics.
 */
#include "game/ads/banner_ad_agent_base.h"

#include "game/config/config.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"

namespace game {

void BannerAdAgentBase::Initialize() {
    if (!coldBoot) return;
    // Cleared before the call, so ColdBoot cannot be entered twice.
    coldBoot = false;
    ColdBoot();
}

bool BannerAdAgentBase::ShouldShowBanner() const {
    // Without a game or configuration the banner counts as wanted.
    return game == nullptr || game->Config == nullptr || !game->Config->HideBannerAd;
}

void BannerAdAgentBase::OnBannerAdClicked() {
    if (game != nullptr && game->PlayerData != nullptr) ++game->PlayerData->Stats.BannerAdsClicked;
}

void BannerAdAgentBase::OnBannerAdLeftApplication() {
    if (game != nullptr && game->PlayerData != nullptr)
        ++game->PlayerData->Stats.BannerAdsLeftApplication;
}

}  // namespace game
