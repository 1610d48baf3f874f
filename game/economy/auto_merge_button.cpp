/*
 * Decides whether the auto-merge button is in view and starts the power once a video has been
 * watched. Object and power events lead to one availability check, which moves the toggle only
 * when its answer differs from the last one. A click takes a separate path, through the video
 * agent to the power manager.
 */
#include "game/economy/auto_merge_button.h"

#include "engine/log.h"
#include "game/ads/ad_manager.h"
#include "game/ads/video_ad_agent_base.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/power_manager.h"
#include "game/ui/ui_transform_toggle.h"
#include "game/universe/mergeable_object_manager.h"

namespace game {

bool AutoMergeButton::IsButtonShowing() const {
    if (Game == nullptr || Game->MergeableObjectManager == nullptr || Game->Config == nullptr)
        return false;
    // Strictly more than the minimum: with a minimum of 5, the sixth object brings the button in.
    return Game->MergeableObjectManager->GetPotentialAutoMergeObjectCount() >
               Game->Config->AutoMergeMinObjectCount &&
           !Game->PowerManager->IsPowerActive(PowerType::AutoMerge);
}

void AutoMergeButton::UpdateAvailability() {
    const bool hide = !IsButtonShowing();
    // An empty `hidden` equals neither true nor false, so the first call always sets the toggle.
    if (hidden == hide) return;
    hidden = hide;
    if (SlideToggle != nullptr) SlideToggle->SetIsToggledOn(hide);
}

void AutoMergeButton::OnClick() {
    // Not built yet: the auto-merge offer (gems or a video); until then the video alone.
    VideoAdAgentBase* agent = Game->AdManager != nullptr ? Game->AdManager->VideoAgent() : nullptr;
    if (agent == nullptr || !agent->IsAdAvailable()) {
        engine::Log::Info("Auto merge: no video ready");
        return;
    }
    // The callback holds the game, not the button, so it touches no button member when the video
    // ends.
    game::Game* root = Game;
    agent->ShowAd(AdPlacement::OfferAutoMerge, [root](bool success) {
        if (!success) return;
        PowerManager& powers = *root->PowerManager;
        powers.Execute(powers.GetPowerConfig(PowerType::AutoMerge), 0);
    });
}

void AutoMergeButton::Awake() {
    if (Game == nullptr) return;
    EventManager& events = *Game->EventManager;
    events.onObjectCreated.Subscribe(this, &AutoMergeButton::UpdateAvailability);
    events.onObjectsMerged.Subscribe(this, &AutoMergeButton::UpdateAvailability);
    events.onPowerActivated.Subscribe(this, &AutoMergeButton::UpdateAvailability);
    events.onPowerCleanedUp.Subscribe(this, &AutoMergeButton::UpdateAvailability);
}

void AutoMergeButton::Start() {
    UpdateAvailability();
}

}  // namespace game
