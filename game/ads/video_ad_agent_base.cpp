/*
 * Carries an advert's outcome from the service back to the caller. ShowAd stores the callbacks and
 * mutes the game; the OnAd notifications queue their work on the dispatcher, and the matching
 * Handle methods update statistics, events and analytics before calling back.
 */
#include "game/ads/video_ad_agent_base.h"

#include "engine/log.h"
#include "game/analytics/analytics_manager.h"
#include "game/core/dispatcher.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/options_manager.h"

namespace game {

void VideoAdAgentBase::OnVideoAvailabilityChanged() {
    if (game != nullptr && game->EventManager != nullptr)
        game->EventManager->onVideoAdAvailabilityChanged.Raise();
}

void VideoAdAgentBase::ShowAd(AdPlacement placement, Callback onRewarded, Callback onClosed) {
    OnRewardedCallback = std::move(onRewarded);
    OnClosedCallback = std::move(onClosed);
    if (game != nullptr && game->OptionsManager != nullptr)
        game->OptionsManager->SetAudioController(true);
}

void VideoAdAgentBase::RestoreSound() {
    // The player's own setting is needed here; without player data the audio is left as it is.
    if (game != nullptr && game->OptionsManager != nullptr && game->PlayerData != nullptr)
        game->OptionsManager->SetAudioController(game->PlayerData->SoundIsMuted);
}

// The agent lives as long as the scene, and work queued for a game that goes
// away is dropped with its dispatcher, so `this` is still there when these run.
void VideoAdAgentBase::OnAdRewarded(const std::string& placementText, bool success) {
    // The text is captured by value because the caller's string may be gone by the time the work
    // runs.
    Dispatcher::RunOnMainThread(
        [this, placementText, success] { HandleRewarded(placementText, success); });
}

void VideoAdAgentBase::OnAdClosed(bool isSuccess) {
    Dispatcher::RunOnMainThread([this, isSuccess] { HandleClosed(isSuccess); });
}

void VideoAdAgentBase::OnAdError(const std::string& errorMessage) {
    Dispatcher::RunOnMainThread([this, errorMessage] { HandleError(errorMessage); });
}

void VideoAdAgentBase::HandleRewarded(const std::string& placementText, bool success) {
    rewardSuccess = true;
    if (game != nullptr && game->PlayerData != nullptr) ++game->PlayerData->Stats.AdsViewed;
    if (game != nullptr && game->EventManager != nullptr)
        game->EventManager->onVideoAdRewarded.Raise();
    if (game != nullptr && game->AnalyticsManager != nullptr)
        game->AnalyticsManager->LogEvent(AnalyticsEvent::VideoAdRewarded,
                                         {{"ad_placement", placementText}, {"success", success}});
    if (OnRewardedCallback) {
        // Moved out and cleared before the call, so the callback can start another advert without
        // its new callbacks being wiped afterwards. The explicit null is needed because a
        // moved-from std::function is left in an unspecified state.
        Callback callback = std::move(OnRewardedCallback);
        OnRewardedCallback = nullptr;
        callback(true);
    }
}

void VideoAdAgentBase::HandleClosed(bool isSuccess) {
    // Comes before the callback: if that shows another advert, its mute then stays in force.
    RestoreSound();
    if (OnClosedCallback) {
        Callback callback = std::move(OnClosedCallback);
        OnClosedCallback = nullptr;
        callback(isSuccess);
    }
}

void VideoAdAgentBase::HandleError(const std::string& errorMessage) {
    rewardSuccess = false;
    engine::Log::Warning("Rewarded advert: " + errorMessage);
    if (game != nullptr && game->AnalyticsManager != nullptr)
        game->AnalyticsManager->LogEvent(AnalyticsEvent::VideoAdError,
                                         {{"error_message", errorMessage}});
    // A failure reaches the caller as false through the reward callback. A load can also fail with
    // no caller waiting; then the callback is empty and the error is only logged.
    if (OnRewardedCallback) {
        Callback callback = std::move(OnRewardedCallback);
        OnRewardedCallback = nullptr;
        callback(false);
    }
}

}  // namespace game
