#pragma once
// Base of the rewarded-video agents: one per advert service. It turns the
// service's notifications into the game's callbacks, statistics, analytics
// and events, always on the main thread.

#include <functional>
#include <string>

#include "engine/object.h"
#include "game/ads/ad_placement.h"

namespace game {

class Game;

class VideoAdAgentBase : public engine::Component {
public:
    using Callback = std::function<void(bool)>;

    /// The game root; set with the scene.
    Game* game = nullptr;
    /// The caller's callbacks for the advert being shown (cleared once called).
    Callback OnRewardedCallback;
    Callback OnClosedCallback;
    /// Whether the advert being shown has paid its reward.
    bool rewardSuccess = false;

    /// Every resume: Suspend(false).
    virtual void Initialize() { Suspend(false); }
    virtual void Suspend(bool isSuspended) {}
    /// Raises onVideoAdAvailabilityChanged; advert buttons re-read IsAdAvailable.
    virtual void OnVideoAvailabilityChanged();
    virtual bool IsAdAvailable() const { return false; }
    /// Keeps the callbacks (a second call before the first advert closed
    /// replaces them: the first caller hears nothing) and mutes the game for
    /// the advert.
    virtual void ShowAd(AdPlacement placement, Callback onRewarded, Callback onClosed);
    void ShowAd(AdPlacement placement, Callback onRewarded) {
        ShowAd(placement, std::move(onRewarded), nullptr);
    }

    /// The service's notifications; any thread. Each runs on the main thread
    /// through the dispatcher, in the next frame.
    void OnAdRewarded(const std::string& placementText, bool success);
    void OnAdClosed(bool isSuccess);
    void OnAdError(const std::string& errorMessage);

protected:
    /// The sound as the player set it (after an advert).
    void RestoreSound();

private:
    void HandleRewarded(const std::string& placementText, bool success);
    void HandleClosed(bool isSuccess);
    void HandleError(const std::string& errorMessage);
};

}  // namespace game
