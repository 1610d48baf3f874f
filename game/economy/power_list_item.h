#pragma once
// One slot of the Powers tab: Ready (tap to fire) → Executing (for the
// power's duration, on trusted network time) → Cooling (for its cooldown,
// on trusted game time, which skipped time shortens) → SelectingNewPower
// (a new power is drawn) → Ready. The state lives in the slot's record, so
// a slot rebuilt after a restart carries on where it was. A cooldown can be
// skipped with gems or a rewarded video.

#include <string>

#include "engine/math.h"
#include "game/config/config_records.h"
#include "game/economy/power_type.h"
#include "game/util/state_machine.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class Game;
class PowerManager;
struct PowerStateData;

class PowerListItem : public StateMachine<PowerState> {
public:
    /// The use button on the card, and while cooling, the narrower one
    /// beside the video button (card units).
    static constexpr engine::Vec2 kUseButtonPosition{0, -134};
    static constexpr engine::Vec2 kUseButtonSize{290, 78};
    static constexpr engine::Vec2 kSkipButtonPosition{-47, -134};
    static constexpr engine::Vec2 kSkipButtonSize{196, 78};
    static constexpr engine::Vec2 kVideoButtonPosition{102, -134};
    static constexpr engine::Vec2 kVideoButtonSize{86, 78};
    /// The use button's colour when it fires a power and when it pays a skip.
    engine::Color UseButtonColor = engine::Color::White();
    engine::Color SkipButtonColor = engine::Color::White();

    game::Game* Game = nullptr;
    PowerManager* Manager = nullptr;
    /// The power this slot holds.
    game::PowerConfig PowerConfig;
    /// The slot's record in the manager's list (null once the slot is cleared away).
    PowerStateData* StateData = nullptr;

    // The card's pieces, set by the card template.
    engine::ui::RectTransform* Container = nullptr;
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Text* DescriptionText = nullptr;
    /// The use button's label ("Use").
    engine::ui::Text* ReadyText = nullptr;
    engine::ui::Button* UseButton = nullptr;
    engine::ui::Image* PowerIcon = nullptr;
    /// While cooling: the gem price of the skip on the use button.
    engine::ui::Text* SkipCostText = nullptr;
    engine::GameObject* SkipCostRoot = nullptr;
    /// While cooling: the rewarded-video skip beside the use button.
    engine::ui::Image* VideoIcon = nullptr;
    engine::ui::Button* VideoButton = nullptr;

    /// Resumes the slot in `state` entered at trusted game time `timeStamp`
    /// (no entry work runs); a running power is applied again for what is
    /// left of it.
    void Initialize(PowerState state, double timeStamp);
    /// The use button: fires a Ready power; while cooling, the gem skip.
    void OnClick();
    /// The video button while cooling.
    void OnVideoClick();
    /// Cooling: cooldown left on trusted game time; Executing: duration
    /// left on trusted network time; otherwise 0.
    float StateTimeRemaining() const;
    /// Gems to skip the cooldown: ceiling(remaining ÷ PowerSkipSecondsPerGem).
    int32_t GetOfferGemCost() const;
    /// A paid skip: a new power is drawn at once.
    void OnOfferRewarded(bool success);
    void OnVideoAvailabilityChanged();
    void UpdateUI();

    void Update() override;
    /// Before the slot is cleared away: no record, no updates, no events.
    void Detach();

protected:
    /// Writes the state and its enter time into the record, then the state's work.
    void EnterState() override;

private:
    /// Cooling, as from trusted game time `trustedGameTime` (when the power ended).
    void EnterCoolingAt(double trustedGameTime);
    bool IsVideoAvailable() const;
    void SkipCooldownWithGems();
    void SkipCooldownWithVideo();
    void SetIcon(const std::string& spriteName);

    bool subscribed = false;
    /// The sprite name the icon shows.
    std::string iconName;
};

}  // namespace game
