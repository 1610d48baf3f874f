#pragma once
// The desktop's banner: a house banner for the game across the top of the
// screen, made from its template at the cold boot.

#include <functional>

#include "game/ads/banner_ad_agent_base.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class InAppReviewManager;

class SimulatedBannerAdAgent : public BannerAdAgentBase {
public:
    /// Parent of the banner; set with the scene.
    engine::Transform* FakeAdRoot = nullptr;
    /// Makes the banner under its parent: top offset 0, the given size.
    std::function<engine::GameObject&(engine::Transform& parent, engine::Vec2 size,
                                      SimulatedBannerAdAgent& agent)>
        BannerTemplate;
    /// The banner made at the cold boot.
    engine::GameObject* FakeBannerAd = nullptr;
    /// Opens the game's store page, the house banner's advertiser; set with
    /// the scene (null: a click only counts).
    InAppReviewManager* StorePage = nullptr;

    void ColdBoot() override;
    void ShowBanner(bool show) override;
    /// A tap on the banner: counted, and its page opens in the browser, which
    /// takes the player out of the game.
    void OnBannerTapped();
};

}  // namespace game
