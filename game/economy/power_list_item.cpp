/*
 * Runs one power card through its cycle of states and draws it. Clicks, skip rewards and the
 * per-frame check in Update cause the transitions, and EnterState copies the new state into the
 * slot's record. Cooling goes through EnterCoolingAt instead, because its start may lie in the
 * past. The manager applies and ends the effect itself; the card keeps its own time from the
 * trusted clocks. Game, Manager, PowerConfig and StateData must be set before Initialize.
 */
#include "game/economy/power_list_item.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ads/video_ad_agent_base.h"
#include "game/art/asset_manager.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/power_manager.h"
#include "game/numbers/time_formatter.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/time/time_manager.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/ui_manager.h"
#include "game/util/helpers.h"

namespace game {
namespace {

// UpdateUI runs every frame while a power runs or cools, so these helpers write a value only when
// it differs, and accept null for a piece the card lacks.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

template <class C>
void SetActive(C* component, bool active) {
    // The null test has to come before gameObject() is called on the component.
    if (component != nullptr) SetActive(&component->gameObject(), active);
}

void SetText(engine::ui::Text* label, const std::string& text) {
    if (label != nullptr && label->text != text) label->text = text;
}

void SetInteractable(engine::ui::Button* button, bool interactable) {
    if (button != nullptr && button->interactable() != interactable)
        button->SetInteractable(interactable);
}

}  // namespace

void PowerListItem::Initialize(PowerState state, double timeStamp) {
    TrustedTimeManager = Game->TimeManager;
    ResumeState(state, timeStamp);
    // A power that ran at the last save runs again for what is left of it;
    // one whose time ran out while the game was away is only cooling now.
    if (state == PowerState::Executing) {
        // Zero or less means the power ended that long ago. With a duration of 30 s and 70 s
        // elapsed, left is -40 and the cooldown starts 40 s in the past. Execute gets a positive
        // value here, since it reads 0 as the full duration.
        const float left = StateTimeRemaining();
        if (left > 0)
            Manager->Execute(PowerConfig, left);
        else
            EnterCoolingAt(TrustedTimeManager->TrustedGameTimestamp() + left);
    }
    if (!subscribed) {
        Game->EventManager->onVideoAdAvailabilityChanged.Subscribe(
            this, &PowerListItem::OnVideoAvailabilityChanged);
        subscribed = true;
    }
    UpdateUI();
}

// Clearing StateData is what silences the slot: clicks, Update and a late skip reward all return
// early without a record.
void PowerListItem::Detach() {
    StateData = nullptr;
    SetEnabled(false);
    if (subscribed && Game != nullptr && Game->EventManager != nullptr)
        Game->EventManager->onVideoAdAvailabilityChanged.Unsubscribe(
            this, &PowerListItem::OnVideoAvailabilityChanged);
    subscribed = false;
}

// Goes negative once the time is up: a 60 s cooldown after 75 s gives -15. Callers use that
// overshoot, so it must not be clamped here.
float PowerListItem::StateTimeRemaining() const {
    if (TrustedTimeManager == nullptr) return 0;
    switch (State()) {
        case PowerState::Cooling:
            return PowerConfig.Cooldown - StateElapsedTrustedGameTime();
        case PowerState::Executing:
            // Skipped game time does not shorten a running power.
            return PowerConfig.Duration - StateElapsedTrustedNetworkTime();
        default:
            return 0;
    }
}

int32_t PowerListItem::GetOfferGemCost() const {
    const int32_t perGem = Game->Config->PowerSkipSecondsPerGem;
    if (perGem <= 0) return 0;
    // A started gem is charged whole: 250 s left at 60 s per gem is 4.17, so 5 gems.
    return static_cast<int32_t>(std::ceil(StateTimeRemaining() / static_cast<float>(perGem)));
}

bool PowerListItem::IsVideoAvailable() const {
    VideoAdAgentBase* agent = Game->AdManager != nullptr ? Game->AdManager->VideoAgent() : nullptr;
    return agent != nullptr && agent->IsAdAvailable();
}

void PowerListItem::OnClick() {
    if (StateData == nullptr) return;
    OnVideoAvailabilityChanged();
    switch (State()) {
        case PowerState::Ready:
            // Running before it is announced: the tab's badge counts it out.
            SetState(PowerState::Executing);
            Manager->Execute(PowerConfig, 0);
            // Saved after SetState has written Executing into the record, so a restart resumes the
            // running power.
            Game->PersistenceManager->SaveGame();
            engine::Audio::PlayCue("on-power-activated");
            return;
        case PowerState::Cooling:
            // The card offers both skips itself: this button pays the gems,
            // its video button plays an advert.
            SkipCooldownWithGems();
            return;
        default:
            return;
    }
}

void PowerListItem::OnVideoClick() {
    if (StateData == nullptr || State() != PowerState::Cooling) return;
    SkipCooldownWithVideo();
}

void PowerListItem::SkipCooldownWithGems() {
    const int32_t cost = GetOfferGemCost();
    if (Game->Gems() < cost) return;
    // The gems go first, because the reward draws the new power and saves, which puts price and
    // power into the same save.
    Game->SetGems(Game->Gems() - cost);
    OnOfferRewarded(true);
}

void PowerListItem::SkipCooldownWithVideo() {
    if (!IsVideoAvailable()) return;
    // The advert may finish after this slot has been cleared away, so the callback holds a handle
    // it can test instead of a bare this.
    engine::Ref<PowerListItem> self(this);
    Game->AdManager->VideoAgent()->ShowAd(AdPlacement::ReducePowerCooldown, [self](bool success) {
        if (self) self->OnOfferRewarded(success);
    });
}

void PowerListItem::OnOfferRewarded(bool success) {
    // The cooldown can run out while an advert plays; the slot has then moved on and the reward
    // changes nothing.
    if (!success || StateData == nullptr || State() != PowerState::Cooling) return;
    SetState(PowerState::SelectingNewPower);
}

void PowerListItem::OnVideoAvailabilityChanged() {
    if (State() == PowerState::Cooling) SetInteractable(VideoButton, IsVideoAvailable());
}

void PowerListItem::EnterState() {
    if (StateData != nullptr) {
        StateData->PowerState = State();
        StateData->StateEnterTrustedGameTime = StateEnterTrustedGameTime();
    }
    switch (State()) {
        case PowerState::SelectingNewPower:
            // The record already says SelectingNewPower here, so the slot's previous power does
            // not count towards the group limit during the draw.
            PowerConfig = Manager->GetNewPowerConfig();
            if (StateData != nullptr) StateData->PowerConfig = PowerConfig;
            // Enters this method again for Ready, which updates the record, card and badges. The
            // save comes after it, so it holds the new power as Ready.
            SetState(PowerState::Ready);
            Game->PersistenceManager->SaveGame();
            return;
        case PowerState::Ready:
            UpdateUI();
            if (Game->UIManager != nullptr && Game->UIManager->BottomTabs != nullptr)
                Game->UIManager->BottomTabs->UpdateBadges();
            return;
        default:
            UpdateUI();
            return;
    }
}

void PowerListItem::Update() {
    if (StateData == nullptr) return;
    const PowerState state = State();
    if (state != PowerState::Executing && state != PowerState::Cooling) return;
    const float left = StateTimeRemaining();
    // A long absence is worked off one state per frame. With a duration of 30 s, a cooldown of 60
    // s and 200 s gone, cooling starts 170 s ago, and the next frame finds it over and draws a new
    // power.
    if (left <= 0) {
        if (state == PowerState::Executing)
            EnterCoolingAt(TrustedTimeManager->TrustedGameTimestamp() + left);
        else
            SetState(PowerState::SelectingNewPower);
    }
    UpdateUI();
}

// ResumeState accepts a past enter time but skips EnterState, so the record and card are brought
// up to date by hand.
void PowerListItem::EnterCoolingAt(double trustedGameTime) {
    // The cooldown runs from the moment the power ended, which was earlier
    // when the game was away.
    ResumeState(PowerState::Cooling, trustedGameTime);
    if (StateData != nullptr) {
        StateData->PowerState = PowerState::Cooling;
        StateData->StateEnterTrustedGameTime = trustedGameTime;
    }
    UpdateUI();
}

void PowerListItem::SetIcon(const std::string& spriteName) {
    // Looked up once per change: a missing sprite is reported once, not every frame.
    if (PowerIcon == nullptr || Game->AssetManager == nullptr || iconName == spriteName) return;
    iconName = spriteName;
    PowerIcon->sprite = Game->AssetManager->LoadSprite(spriteName);
}

void PowerListItem::UpdateUI() {
    const PowerState state = State();
    const bool cooling = state == PowerState::Cooling;
    SetActive(ReadyText, !cooling);
    SetActive(SkipCostRoot, cooling);
    SetActive(VideoButton, cooling);
    SetActive(DescriptionText, true);
    if (UseButton != nullptr) {
        // Cooling, the use button pays the skip and makes room for the video.
        auto& rect = UseButton->gameObject().transformAs<engine::ui::RectTransform>();
        const engine::Vec2 size = cooling ? kSkipButtonSize : kUseButtonSize;
        // The size tells which layout is in place, and the position is written along with it. The
        // two button sizes must therefore differ.
        if (rect.sizeDelta() != size) {
            rect.SetAnchoredPosition(cooling ? kSkipButtonPosition : kUseButtonPosition);
            rect.SetSizeDelta(size);
        }
        if (auto* image = UseButton->gameObject().GetComponent<engine::ui::Image>())
            image->color = cooling ? SkipButtonColor : UseButtonColor;
    }
    switch (state) {
        case PowerState::Ready:
            SetInteractable(UseButton, true);
            SetText(ReadyText, "Use");
            SetText(TitleText, PowerConfig.Name);
            SetText(DescriptionText, "");
            SetIcon(PowerConfig.IconSpriteName);
            return;
        case PowerState::Executing:
            SetInteractable(UseButton, false);
            SetText(ReadyText, "Running");
            SetText(TitleText, TimeFormatter::FormatDurationHMS(StateTimeRemaining()));
            SetText(DescriptionText, Helpers::BoolWave(2) ? PowerConfig.ActiveText : "");
            SetIcon(PowerConfig.IconSpriteName);
            return;
        case PowerState::Cooling:
            // Checked again each frame, as the price falls with the time left: at 60 s per gem,
            // 121 s costs 3 gems and 120 s costs 2.
            SetInteractable(UseButton, Game->Gems() >= GetOfferGemCost());
            SetInteractable(VideoButton, IsVideoAvailable());
            SetText(TitleText, TimeFormatter::FormatDurationHMS(StateTimeRemaining()));
            // The time is until a new power: the card says so.
            SetText(DescriptionText, "Recharging");
            SetText(SkipCostText, std::to_string(GetOfferGemCost()));
            SetIcon("power_is_cooling");
            return;
        default:
            return;
    }
}

}  // namespace game
