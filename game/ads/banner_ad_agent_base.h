#pragma once
// Base of the banner agents: the banner across the top of the screen, for
// which the HUD makes room.

#include "engine/math.h"
#include "engine/object.h"

namespace game {

class Game;

class BannerAdAgentBase : public engine::Component {
public:
    /// The banner's size on a phone, density-independent pixels.
    static constexpr float kBannerWidthDp = 320;
    static constexpr float kBannerHeightDp = 50;
    /// The canvas stands for a 1080-pixel phone screen of this density, so
    /// the banner takes the share of it that it takes on a phone (the
    /// desktop's own 160 dpi would make it a sliver).
    static constexpr float kCanvasDotsPerInch = 420;

    Game* game = nullptr;
    bool IsShowingBanner = false;

    /// ColdBoot, once.
    void Initialize();
    virtual void ColdBoot() {}
    /// Records IsShowingBanner.
    virtual void ShowBanner(bool show) { IsShowingBanner = show; }
    /// Unless the configuration hides banners.
    bool ShouldShowBanner() const;
    void UpdateBanner() { ShowBanner(ShouldShowBanner()); }
    static engine::Vec2 GetBannerDimensionDp() { return {kBannerWidthDp, kBannerHeightDp}; }
    /// The banner's size in canvas units.
    static engine::Vec2 GetBannerCanvasDimensions() {
        return GetBannerDimensionDp() * (kCanvasDotsPerInch / 160.0f);
    }
    static bool IsLargeBanner() { return false; }
    void OnBannerAdClicked();
    void OnBannerAdLeftApplication();

protected:
    bool coldBoot = true;
};

}  // namespace game
