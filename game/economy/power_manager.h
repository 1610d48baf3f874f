#pragma once
// Powers: timed boosts the player fires from the Powers tab. The tab always
// holds three slots; each holds one power drawn by a weighted lottery, is
// used once, runs for the power's duration, cools down and draws a new
// power. The manager owns the slots' records, applies and reverts each
// power's effect, counts what runs and fills the HUD power button.

#include <functional>
#include <vector>

#include "game/config/config_records.h"
#include "game/economy/power_type.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/horizontal_list_manager.h"
#include "game/util/enum_counter.h"

namespace engine {
class Transform;
}

namespace game {

class PowerListItem;

class PowerManager : public HorizontalListManager {
public:
    /// Slots in the Powers tab.
    static constexpr int kSlotCount = 3;
    /// Lottery draws for one slot before the group limit gives way.
    static constexpr int kMaxLotteryDraws = 500;

    /// Builds one slot card under `parent` and returns its item (the card
    /// template's factory, set with the scene).
    using ItemFactory = std::function<PowerListItem&(engine::Transform& parent)>;

    /// Product of the strengths of running income powers.
    double IncomeMultiplier = 1;
    /// Running powers per type: starting one counts it up, its clean-up down.
    EnumCounter<PowerType> powerCount;
    /// Running speed or income powers: income earned meanwhile is not idle income.
    int32_t IncomeModifierCount = 0;

    /// Parent of the slot cards (the scroll view's content); may be null.
    engine::Transform* PowerListRoot = nullptr;
    ItemFactory ItemTemplate;
    /// The live slots, in tab order.
    std::vector<PowerListItem*> PowerListItems;

    /// Whether a power of `type` is running.
    bool IsPowerActive(PowerType type) const { return powerCount.Get(type) > 0; }
    /// Whether a speed or income power is running (a discount or auto-merge does not count).
    bool IsAnyPowerActive() const { return IncomeModifierCount > 0; }

    /// The slot records of the loaded save. After the cold boot the slots
    /// are built anew from them (what ran ends; what they say runs, runs).
    void SetPowerStates(std::vector<game::PowerStateData> states);
    /// One record per slot (its state, its trusted enter time, its power), for
    /// saving. A running power's enter time is written as its network enter
    /// time plus the skipped time being saved, so that the resume, which
    /// takes the skipped time off again, finds its own network time: game
    /// time skipped meanwhile, the speed power's own included, does not
    /// shorten it.
    std::vector<game::PowerStateData> GetPowerStateData() const;

    /// Every start and return: the first builds the slots; a later one
    /// counts the time spent away against the running powers.
    void Resume() override;

    void CreatePowerListItems();
    void ClearPowerListItems();
    /// A lottery draw whose type has fewer Ready slots than its GroupMax
    /// (the 500th draw is taken whatever the count).
    PowerConfig GetNewPowerConfig() const;
    /// r uniform in [0, last LotteryMax]: the first config with r below its
    /// LotteryMax, else the last. An empty list gives an empty config.
    PowerConfig GetPowerConfigFromLottery() const;
    /// Slots of `type` in state Ready.
    int32_t GetActiveInstanceCount(PowerType type) const;
    /// The first config of `type`, else (with a log line) the first config.
    PowerConfig GetPowerConfig(PowerType type) const;

    /// Starts a power for `duration` seconds of game time (0: its own Duration).
    void Execute(const PowerConfig& config, float duration = 0);
    /// Ends a power: its effect is reverted.
    void Cleanup(const PowerConfig& config);

    /// The HUD power button fills over `newDuration` when that outlasts the
    /// fill under way, so it tracks the power that ends last.
    void AnimatePowerButton(float newDuration);
    /// How far the button's fill is (0 to 1), and whether it is filling.
    float PowerButtonFill() const;
    bool IsPowerButtonFilling() const { return buttonFilling; }
    /// Game seconds until the running power that ends last ends (0: none runs).
    float LongestRemainingPowerTime() const;

    /// A new run: every slot draws a new power; running powers run on.
    void ResetAfterPrestige();
    /// The Ready slots (the Powers tab's badge).
    int32_t ReadySlotCount() const;

    void Update() override;

protected:
    void ColdBoot() override;

private:
    /// One started power: what reverts it and the game time it has left.
    struct RunningPower {
        PowerConfig config;
        float remaining = 0;
        bool incomeFlag = false;
    };
    /// Runs the clocks of the running powers and of the button on.
    void Advance(float seconds);
    void ApplyEffect(const PowerConfig& config, bool start);
    void ShowPowerButton();

    std::vector<game::PowerStateData> powerStates;
    std::vector<RunningPower> running;
    float buttonDuration = 0;
    float buttonElapsed = 0;
    bool buttonFilling = false;
    /// Network time at the end of the last frame: a later resume counts from it.
    double lastNetworkTime = 0;
};

}  // namespace game
