/*
 * Acts as a small advert network driven by timers. A load started by StartLoad ends in FinishLoad
 * with the answer chosen in fill; ShowAd uses up the loaded advert, Update counts down and pays
 * the reward, and Finish closes it and loads the next. Rewards, closes and errors go out through
 * the base class's notifications.
 */
#include "game/ads/simulated_video_ad_agent.h"

#include <cmath>

#include "engine/log.h"
#include "engine/time.h"
#include "game/ads/simulated_video_ad.h"

namespace game {

void SimulatedVideoAdAgent::Initialize() {
    VideoAdAgentBase::Initialize();
    if (!initialized) {
        initialized = true;
        if (Video != nullptr) {
            Video->OnCloseClicked = [this] { CloseAd(); };
            Video->ColdBoot();
        }
    }
    // A load that failed is not tried again in this run (a network that
    // refused once is not asked on every resume).
    if (!available && !loading && !loadFailed && !showing) StartLoad();
}

void SimulatedVideoAdAgent::StartLoad() {
    loading = true;
    // Loading runs on game time, while the showing below is measured in unscaled time.
    loadDoneAt = engine::Time::time() + kLoadSeconds;
}

void SimulatedVideoAdAgent::FinishLoad() {
    loading = false;
    switch (fill) {
        case SimulatedAdFill::Fill:
            available = true;
            OnVideoAvailabilityChanged();
            return;
        case SimulatedAdFill::NoFill:
            loadFailed = true;
            OnAdError("Load failed: no fill");
            return;
        case SimulatedAdFill::LoadFail:
            loadFailed = true;
            OnAdError("Load failed: network error");
            return;
    }
}

void SimulatedVideoAdAgent::SetFill(SimulatedAdFill value) {
    fill = value;
    if (fill == SimulatedAdFill::Fill) {
        // The network has adverts again: try once more.
        loadFailed = false;
        if (!available && !loading && !showing) StartLoad();
        return;
    }
    // Listeners are told only when an advert was really withdrawn.
    if (available) {
        available = false;
        OnVideoAvailabilityChanged();
    }
    // A load under way now ends with this answer.
}

void SimulatedVideoAdAgent::ShowAd(AdPlacement where, Callback onRewarded, Callback onClosed) {
    VideoAdAgentBase::ShowAd(where, std::move(onRewarded), std::move(onClosed));
    if (showing) return;  // the advert on screen now pays the new callbacks
    if (!available || failNextShow) {
        // Remembered before the flag is cleared, since it decides both the event and the error
        // text.
        const bool loaded = available;
        failNextShow = false;
        available = false;
        if (loaded) OnVideoAvailabilityChanged();
        OnAdError(loaded ? "Display failed: the advert could not be shown"
                         : "Display failed: no advert is loaded");
        // The base ShowAd has already muted the game, and no close will follow to bring the sound
        // back.
        RestoreSound();
        if (!loading && !loadFailed) StartLoad();
        return;
    }
    placement = where;
    available = false;
    showing = true;
    rewarded = false;
    // The request is used up only by an advert that gets on screen; a failed show returns earlier
    // and leaves it waiting.
    closeEarly = closeNextEarly;
    closeNextEarly = false;
    showStartedAt = engine::Time::unscaledTime();
    if (Video != nullptr) Video->Begin(EnumName(placement), kVideoSeconds);
}

void SimulatedVideoAdAgent::Update() {
    if (loading && engine::Time::time() >= loadDoneAt) FinishLoad();
    if (!showing) return;
    float elapsed = engine::Time::unscaledTime() - showStartedAt;
    // Half of the 5 seconds, so the advert ends at 2.5 seconds with nothing paid.
    if (closeEarly && elapsed >= kVideoSeconds / 2) {
        CloseEarly();
        return;
    }
    if (!rewarded) {
        // Rounded up: at 3.2 seconds elapsed, 1.8 remain and the text shows 2.
        if (Video != nullptr)
            Video->SetSecondsLeft(static_cast<int>(std::ceil(kVideoSeconds - elapsed)));
        if (elapsed >= kVideoSeconds) {
            // Set once per showing, so later frames do not pay again. It also lets CloseAd through
            // and turns CloseEarly into a no-op.
            rewarded = true;
            OnAdRewarded(EnumName(placement), true);
            if (Video != nullptr) Video->ShowFinished();
        }
    }
}

void SimulatedVideoAdAgent::CloseEarly() {
    if (showing && !rewarded) Finish(false);
}

void SimulatedVideoAdAgent::CloseAd() {
    if (showing && rewarded) Finish(true);
}

void SimulatedVideoAdAgent::Finish(bool success) {
    showing = false;
    closeEarly = false;
    if (Video != nullptr) Video->Hide();
    OnAdClosed(success);
    // ShowAd cleared the availability without an event, so listeners hear of it here.
    OnVideoAvailabilityChanged();
    StartLoad();
}

}  // namespace game
