/*
 * Applies powers, counts them down and undoes them, and owns the records behind the cards of the
 * Powers tab. Execute switches an effect on and lists it as running; Advance takes time off the
 * list, from Update each frame and from Resume for time spent away, and Cleanup reverses what has
 * ended. The cards hold pointers into powerStates, so that vector must not grow or be replaced
 * while they are attached. New powers come from a weighted lottery with a limit per type.
 */
#include "game/economy/power_manager.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/power_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/time/time_manager.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"

namespace game {

void PowerManager::ColdBoot() {
    AddSwipeEvents();
    // Counts are cleared before the slots are built, because a slot that resumes a running power
    // calls Execute, which counts it again.
    powerCount.Clear();
    ClearPowerListItems();
    CreatePowerListItems();
}

void PowerManager::Resume() {
    // Read before the base call, which may run the cold boot; a first start has no absence to make
    // up for.
    const bool returning = HasColdBooted();
    BaseManager::Resume();
    // The frames stopped while the game was away, the trusted clock did
    // not: running powers use up that time as if it had been played.
    if (returning && game->TimeManager != nullptr && lastNetworkTime > 0) {
        // If the last stamp was 1000 and the clock now says 1090, a power with 60 s left ends and
        // one with 120 s keeps 30.
        const double away = game->TimeManager->TrustedNetworkTimestamp() - lastNetworkTime;
        if (away > 0) Advance(static_cast<float>(away));
    }
    if (game->TimeManager != nullptr)
        lastNetworkTime = game->TimeManager->TrustedNetworkTimestamp();
}

void PowerManager::SetPowerStates(std::vector<game::PowerStateData> states) {
    if (!HasColdBooted()) {
        powerStates = std::move(states);
        return;
    }
    // The slots point into the records: they go first, and with them what
    // they had running.
    ClearPowerListItems();
    // Running effects are undone before the new slots start theirs; otherwise a resumed ×2 power
    // would stack on the old one as ×4. The list is emptied first because clean-up raises an event
    // whose listeners may start powers.
    std::vector<RunningPower> ended = std::move(running);
    running.clear();
    for (const RunningPower& power : ended) {
        if (power.incomeFlag) --IncomeModifierCount;
        Cleanup(power.config);
    }
    powerStates = std::move(states);
    CreatePowerListItems();
}

std::vector<game::PowerStateData> PowerManager::GetPowerStateData() const {
    std::vector<game::PowerStateData> records = powerStates;
    if (game->TimeManager == nullptr) return records;
    for (size_t i = 0; i < PowerListItems.size() && i < records.size(); ++i) {
        const PowerListItem& slot = *PowerListItems[i];
        if (slot.StateData != &powerStates[i] || slot.State() != PowerState::Executing) continue;
        // The enter time is restated in game time with all seconds skipped so far, so skips made
        // during the power do not count as running time after a reload. Entered at network time
        // 1000 with 700 s skipped, it is saved as 1700. Just the copy changes.
        records[i].StateEnterTrustedGameTime =
            slot.StateEnterTrustedNetworkTime() + game->TimeManager->SkippedTimeSeconds;
    }
    return records;
}

void PowerManager::CreatePowerListItems() {
    // Every record first: the slots keep pointers into the list.
    while (static_cast<int>(powerStates.size()) < kSlotCount) {
        PowerStateData fresh;
        fresh.PowerState = PowerState::Ready;
        // Fresh records are Ready and pushed one by one, so each draw sees the earlier ones and
        // the group limits hold across the first set too.
        fresh.PowerConfig = GetNewPowerConfig();
        powerStates.push_back(fresh);
    }
    // The records are filled even when there is no tab to show them in.
    if (!ItemTemplate || PowerListRoot == nullptr) return;
    for (int i = 0; i < kSlotCount; ++i) {
        PowerStateData& record = powerStates[static_cast<size_t>(i)];
        PowerListItem& item = ItemTemplate(*PowerListRoot);
        item.gameObject().name = "PowerSlot" + std::to_string(i);
        item.Game = game;
        item.Manager = this;
        item.PowerConfig = record.PowerConfig;
        item.StateData = &record;
        // Comes after the fields above, which it reads at once: a running power is handed back to
        // Manager from inside this call.
        item.Initialize(record.PowerState, record.StateEnterTrustedGameTime);
        PowerListItems.push_back(&item);
    }
}

void PowerManager::ClearPowerListItems() {
    // Slots go at the end of the frame; until then they must not reach a record.
    for (PowerListItem* item : PowerListItems) item->Detach();
    PowerListItems.clear();
    if (PowerListRoot == nullptr) return;
    // Takes every child of the root, not just the known slots, and walks a copy so the loop does
    // not depend on what Destroy does to the list.
    std::vector<engine::Transform*> children = PowerListRoot->children();
    for (engine::Transform* child : children)
        child->gameObject().scene().Destroy(child->gameObject());
}

PowerConfig PowerManager::GetPowerConfigFromLottery() const {
    const std::vector<PowerConfig>& list = game->Config->PowerConfigList;
    if (list.empty()) {
        engine::Log::Error("Missing power config: the power list is empty");
        return {};
    }
    // LotteryMax is a running upper bound, so the list must be in ascending order. With bounds 50,
    // 80 and 100, a roll of 65 picks the second entry, whose chance is 30 in 100. A roll equal to
    // the last bound falls through to the final return.
    const float r = engine::Random::Range(0.0f, list.back().LotteryMax);
    for (const PowerConfig& config : list)
        if (r < config.LotteryMax) return config;
    return list.back();
}

PowerConfig PowerManager::GetNewPowerConfig() const {
    PowerConfig config;
    if (game->Config->PowerConfigList.empty()) return GetPowerConfigFromLottery();
    // Draws again while the type is at its GroupMax. The number of tries is bounded, since every
    // type may be full; the last draw is then kept despite the limit.
    for (int draw = 1; draw <= kMaxLotteryDraws; ++draw) {
        config = GetPowerConfigFromLottery();
        if (GetActiveInstanceCount(config.Type) < config.GroupMax) return config;
    }
    return config;
}

int32_t PowerManager::GetActiveInstanceCount(PowerType type) const {
    // The records follow the live slots, so this counts what the tab shows.
    return static_cast<int32_t>(
        std::count_if(powerStates.begin(), powerStates.end(), [type](const PowerStateData& d) {
            // A power counts while it waits to be used; running and cooling ones leave room for
            // another of their type.
            return d.PowerState == PowerState::Ready && d.PowerConfig.Type == type;
        }));
}

PowerConfig PowerManager::GetPowerConfig(PowerType type) const {
    const std::vector<PowerConfig>& list = game->Config->PowerConfigList;
    for (const PowerConfig& config : list)
        if (config.Type == type) return config;
    engine::Log::Error("Missing power config: " + EnumName(type));
    return list.empty() ? PowerConfig{} : list.front();
}

void PowerManager::ApplyEffect(const PowerConfig& config, bool start) {
    const double s = config.Strength;
    MergeableObjectManager& objects = *game->MergeableObjectManager;
    // The last of a kind to end puts its factor back to exactly 1, so
    // rounding never builds up over many powers.
    const bool last = !start && powerCount.Get(config.Type) <= 1;
    // Factors stack by multiplication and end by division: ×3 and ×2 make 6, and when the ×3 ends
    // 2 remains. Strength must therefore not be 0.
    switch (config.Type) {
        case PowerType::SpeedMultiply:
            if (start) {
                objects.GlobalSpeedModifier *= config.Strength;
                game->TimeManager->TimeScale *= config.Strength;
            } else {
                objects.GlobalSpeedModifier =
                    last ? 1 : objects.GlobalSpeedModifier / config.Strength;
                game->TimeManager->TimeScale =
                    last ? 1 : game->TimeManager->TimeScale / config.Strength;
            }
            return;
        case PowerType::IncomeMultiply:
            IncomeMultiplier = start ? IncomeMultiplier * s : (last ? 1 : IncomeMultiplier / s);
            return;
        case PowerType::ObjectDiscount: {
            ObjectStoreManager& store = *game->ObjectStoreManager;
            store.GlobalCostMultiplier =
                start ? store.GlobalCostMultiplier * s
                      : (last ? 1 : store.GlobalCostMultiplier * (1.0f / config.Strength));
            store.UpdateListItems();
            return;
        }
        case PowerType::AutoMerge:
            // Objects take up the switch at their next update.
            objects.AutoMergeEnabled = start;
            return;
        default:
            engine::Log::Warning(std::string(start ? "Unhandled power execute type: "
                                                   : "Unhandled power cleanup type: ") +
                                 EnumName(config.Type));
            return;
    }
}

void PowerManager::Execute(const PowerConfig& config, float duration) {
    if (duration == 0) duration = config.Duration;
    // This list must match the cases in ApplyEffect: a type missing here would take effect but
    // never be put in the running list, and so never end.
    const bool handled =
        config.Type == PowerType::SpeedMultiply || config.Type == PowerType::IncomeMultiply ||
        config.Type == PowerType::ObjectDiscount || config.Type == PowerType::AutoMerge;
    ApplyEffect(config, true);
    if (handled) {
        RunningPower power;
        power.config = config;
        power.remaining = duration;
        power.incomeFlag =
            config.Type == PowerType::SpeedMultiply || config.Type == PowerType::IncomeMultiply;
        if (power.incomeFlag) ++IncomeModifierCount;
        running.push_back(power);
        AnimatePowerButton(duration);
    }
    powerCount.Add(config.Type, 1);
    if (game->PlayerData != nullptr) ++game->PlayerData->Stats.PowersActivated;
    game->EventManager->onPowerActivated.Raise();
}

void PowerManager::Cleanup(const PowerConfig& config) {
    // Undone while the power is still counted, because ApplyEffect recognises the last of its type
    // by a count of 1.
    ApplyEffect(config, false);
    // Counted out before the news: listeners (the auto-merge shortcut) ask
    // whether one still runs.
    powerCount.Add(config.Type, -1);
    game->EventManager->onPowerCleanedUp.Raise();
}

void PowerManager::Advance(float seconds) {
    buttonElapsed += seconds;
    if (buttonFilling && buttonElapsed >= buttonDuration) buttonFilling = false;
    if (running.empty()) return;
    // All powers are charged the time before any clean-up, so one started by a listener does not
    // lose seconds from before it began.
    for (RunningPower& power : running) power.remaining -= seconds;
    // Ended powers leave the list before their clean-up, which may start others.
    std::vector<RunningPower> ended;
    for (auto it = running.begin(); it != running.end();) {
        if (it->remaining <= 0) {
            ended.push_back(*it);
            it = running.erase(it);
        } else {
            ++it;
        }
    }
    for (const RunningPower& power : ended) {
        if (power.incomeFlag) --IncomeModifierCount;
        Cleanup(power.config);
    }
}

void PowerManager::Update() {
    Advance(engine::Time::deltaTime());
    ShowPowerButton();
    // Stamped each frame so that Resume can tell how long the frames had stopped.
    if (game->TimeManager != nullptr)
        lastNetworkTime = game->TimeManager->TrustedNetworkTimestamp();
}

void PowerManager::AnimatePowerButton(float newDuration) {
    const float remaining = buttonFilling ? buttonDuration - buttonElapsed : 0;
    // The ring follows the power that ends last. With 20 s left on it, a new 15 s power changes
    // nothing, while a 40 s one restarts it from empty.
    if (newDuration <= remaining) return;
    buttonDuration = newDuration;
    buttonElapsed = 0;
    buttonFilling = true;
    ShowPowerButton();
}

float PowerManager::PowerButtonFill() const {
    // An idle ring reads as full and a running one without a length as empty, which also avoids
    // dividing by zero. Otherwise 12 s of 30 gives 0.4.
    if (!buttonFilling || buttonDuration <= 0) return buttonFilling ? 0.0f : 1.0f;
    return std::clamp(buttonElapsed / buttonDuration, 0.0f, 1.0f);
}

void PowerManager::ShowPowerButton() {
    engine::ui::Image* fill =
        game->UIManager != nullptr ? game->UIManager->PowerButtonImage : nullptr;
    if (fill == nullptr) return;
    // The ring shows only while a power runs; it closes as the last one ends.
    if (fill->gameObject().activeSelf() != buttonFilling)
        fill->gameObject().SetActive(buttonFilling);
    fill->fillAmount = PowerButtonFill();
}

float PowerManager::LongestRemainingPowerTime() const {
    float longest = 0;
    for (const RunningPower& power : running) longest = std::max(longest, power.remaining);
    return longest;
}

void PowerManager::ResetAfterPrestige() {
    // Slots draw in turn, so an early draw still counts the old Ready powers of the slots after
    // it.
    for (PowerListItem* item : PowerListItems) item->SetState(PowerState::SelectingNewPower);
}

int32_t PowerManager::ReadySlotCount() const {
    return static_cast<int32_t>(std::count_if(
        PowerListItems.begin(), PowerListItems.end(),
        [](const PowerListItem* item) { return item->State() == PowerState::Ready; }));
}

}  // namespace game
