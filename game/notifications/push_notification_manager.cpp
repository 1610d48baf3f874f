/*
 * Works out at each save which reminders to show while the player is away, and drops them on
 * return. Suspend empties the list, lets the three PN methods add to it through
 * ScheduleNotification, and HandOver then passes the whole list to the scheduler. Resume clears
 * the list and the scheduler's reminders together. Initialize has to come first, since
 * ScheduleNotification adds nothing until it has run.
 */
#include "game/notifications/push_notification_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/log.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/income_tracker.h"
#include "game/economy/power_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/time/time_manager.h"
#include "platform/device_clock.h"
#include "platform/reminder_scheduler.h"

namespace game {
namespace {

// Delivery times use this clock, whereas the power cooldowns below are measured in trusted game
// time; only the seconds left pass from one to the other.
double DeviceNow() {
    return engine::Application::DeviceClock().UtcNowSeconds();
}

}  // namespace

void PushNotificationManager::Initialize() {
    // The qualified name runs the base's Resume and bypasses the override below, so no reminder is
    // cancelled here. It runs on every call, the registration only once.
    BaseManager::Resume();
    if (isRegistered) return;
    isRegistered = true;
    // The desktop's service has no channels: one channel means one sender,
    // which is what the notifier is. Ready at once.
    initialized = true;
    if (Verbose)
        engine::Log::Info(std::string("Notification channel ") + kChannelId + " (" + kChannelName +
                          ": " + kChannelDescription + ") registered");
}

void PushNotificationManager::Resume() {
    CancelAllNotifications();
}

void PushNotificationManager::CancelAllNotifications() {
    if (Verbose) engine::Log::Info("Cancelling all scheduled notifications");
    scheduled.clear();
    // Reminders still on the desktop are old news once the player is back.
    if (Scheduler != nullptr) Scheduler->CancelAll();
}

void PushNotificationManager::OnApplicationPause(bool paused) {
    // Pausing only tells the scheduler whether the game is away; the list itself is filled by
    // Suspend.
    if (Scheduler != nullptr) Scheduler->SetAway(paused);
}

void PushNotificationManager::HandOver() {
    if (Scheduler == nullptr) return;
    std::vector<platform::ScheduledReminder> reminders;
    // The message travels as the title and the body stays empty, as ScheduleNotification stored
    // them.
    for (const ScheduledNotification& n : scheduled)
        reminders.push_back({n.deliverAt, {n.title, n.body, n.badge}});
    Scheduler->Replace(std::move(reminders));
}

void PushNotificationManager::Suspend() {
    if (game == nullptr || game->PlayerData == nullptr) return;
    if (game->PlayerData->PushNotificationsDisabled) {
        if (Verbose) engine::Log::Info("PNs disabled, skipping schedule");
        return;
    }
    // Emptied before the refill, so several saves without a resume between them do not pile up
    // duplicates.
    scheduled.clear();
    const Config* config = game->Config;
    if (config == nullptr) return;
    if (config->EnableNextUnlockPN) ScheduleNextUnlockPN();
    if (config->EnableZapReadyPN) ScheduleZapReadyPN();
    if (config->EnablePowersReadyPN) SchedulePowersReadyPN();
    HandOver();
}

void PushNotificationManager::ScheduleNotification(double secondsInFuture,
                                                   const std::string& message) {
    if (!initialized) return;
    // Exactly 30 days still passes; anything longer, an infinite delay included, is dropped
    // without a log line.
    if (secondsInFuture > kMaxDelaySeconds) return;
    scheduled.push_back({DeviceNow() + secondsInFuture, message, "", 1});
    if (Verbose)
        engine::Log::Info("Scheduled '" + message + "' in " +
                          std::to_string(static_cast<long long>(secondsInFuture)) + " s");
}

void PushNotificationManager::ScheduleNextUnlockPN() {
    ObjectStoreManager* store = game->ObjectStoreManager;
    // The first locked card in store order is taken, whatever the others cost.
    ObjectStoreListItem* next = nullptr;
    if (store != nullptr)
        for (ObjectStoreListItem* item : store->StoreListItems)
            if (item != nullptr && item->IsLocked()) {
                next = item;
                break;
            }
    const double energy = game->Energy();
    // A locked card's price is its unlock cost.
    if (next == nullptr || next->ObjectConfig.UnlockCost <= energy) {
        if (Verbose) engine::Log::Info("Skipping 'ready to unlock' PN, no idle income");
        return;
    }
    // Above zero here, as the check before it returned when the Energy covers the cost. A cost of
    // 500 with 200 Energy leaves 300 to earn. Without an income tracker that amount is used as the
    // seconds to wait, as if one Energy came in each second.
    const double needed = next->ObjectConfig.UnlockCost - energy;
    const double delay = game->IncomeTracker != nullptr
                             ? game->IncomeTracker->PredictTimeToEarnIncome(needed)
                             : needed;
    // A delay of exactly 10 seconds is skipped as well.
    if (delay > 10) {
        ScheduleNotification(delay, "Ready to unlock " + next->ObjectConfig.Name() + "!");
    } else if (Verbose) {
        engine::Log::Info("Skipping 'ready to unlock' PN, unlocks in < 10s");
    }
}

void PushNotificationManager::ScheduleZapReadyPN() {
    ObjectStoreManager* store = game->ObjectStoreManager;
    // The loop runs to the end without a break, so the last charging card in store order is the
    // one announced.
    ObjectStoreListItem* last = nullptr;
    if (store != nullptr)
        for (ObjectStoreListItem* item : store->StoreListItems)
            if (item != nullptr && item->State() == ObjectStoreListItemState::ZapCharging)
                last = item;
    const double remaining = last != nullptr ? last->GetZapChargeTimeRemaining() : 0;
    // Tested before rounding: 300 seconds is scheduled, 299.9 is not, though it would round to
    // 300.
    if (last == nullptr || remaining < 300) {
        if (Verbose)
            engine::Log::Info("Skipping 'Ready to Zap' PN, no object with timer > 300 seconds");
        return;
    }
    // In the default rounding mode halves go to the even number: 300.5 becomes 300 and 301.5
    // becomes 302.
    ScheduleNotification(std::nearbyint(remaining),
                         "Ready to Zap " + last->ObjectConfig.Name() + "!");
}

void PushNotificationManager::SchedulePowersReadyPN() {
    // Starting at 0 leaves out cooldowns that are already over, whose remaining time is negative.
    // With no power cooling it stays 0 and nothing is scheduled.
    double longest = 0;
    if (game->PowerManager != nullptr && game->TimeManager != nullptr) {
        const double now = game->TimeManager->TrustedGameTimestamp();
        // The longest wait counts because the reminder speaks of all powers. One that began
        // cooling at 1000 with a Cooldown of 600 has 1000 + 600 - 1200 = 400 seconds left at 1200.
        for (const PowerStateData& power : game->PowerManager->GetPowerStateData())
            if (power.PowerState == PowerState::Cooling)
                longest = std::max(
                    longest, power.StateEnterTrustedGameTime + power.PowerConfig.Cooldown - now);
    }
    // Halves to even, as the reminder's delay is written.
    const double rounded = std::nearbyint(longest);
    // Compared after rounding: 60.5 becomes 60 and is skipped, while 60.6 becomes 61 and is
    // scheduled.
    if (rounded > 60) {
        ScheduleNotification(rounded, "All powers are ready!");
    } else if (Verbose) {
        engine::Log::Info("Skipping 'Powers ready' PN, no powers with cooldown over 1 minute");
    }
}

}  // namespace game
