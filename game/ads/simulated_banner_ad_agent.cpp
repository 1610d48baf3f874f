/*
 * Builds the house banner from its template, switches it on and off, and handles taps on it.
 */
#include "game/ads/simulated_banner_ad_agent.h"

#include "engine/object.h"
#include "game/review/in_app_review_manager.h"

namespace game {

void SimulatedBannerAdAgent::ColdBoot() {
    if (FakeAdRoot == nullptr || !BannerTemplate) return;
    FakeBannerAd = &BannerTemplate(*FakeAdRoot, GetBannerCanvasDimensions(), *this);
    // ShowBanner may have run before the banner existed; the base class recorded that choice, and
    // the new banner starts from it.
    FakeBannerAd->SetActive(IsShowingBanner);
}

void SimulatedBannerAdAgent::ShowBanner(bool show) {
    if (FakeBannerAd != nullptr) FakeBannerAd->SetActive(show);
    BannerAdAgentBase::ShowBanner(show);
}

void SimulatedBannerAdAgent::OnBannerTapped() {
    OnBannerAdClicked();
    if (StorePage == nullptr) return;
    StorePage->LaunchAndroidRedirectReview();
    OnBannerAdLeftApplication();
}

}  // namespace game
