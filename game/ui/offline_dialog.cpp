#include "game/ui/offline_dialog.h"

#include <cmath>

#include "engine/application.h"
#include "game/analytics/analytics_manager.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/time/time_manager.h"
#include "platform/device_clock.h"

namespace game {

void OfflineDialog::ColdBoot() {
    if (game != nullptr && game->EventManager != nullptr)
        game->EventManager->onNetworkTimestampFailed.Subscribe(this,
                                                               &OfflineDialog::OnNetworkTimeFailed);
    BaseDialog::ColdBoot();
}

void OfflineDialog::Show() {
    shown = true;
    BaseDialog::Show();
}

void OfflineDialog::Hide() {
    const bool wasShown = shown;
    shown = false;
    BaseDialog::Hide();
    if (wasShown && game != nullptr && game->AnalyticsManager != nullptr)
        game->AnalyticsManager->LogEvent("OfflineSession");
}

void OfflineDialog::OnNetworkTimeFailed() {
    if (game == nullptr || game->TimeManager == nullptr || game->Config == nullptr) return;
    // The raw device clock, not the time manager's local time: that one is
    // never earlier than the last save, which would hide a clock set back.
    const double device = engine::Application::DeviceClock().UtcNowSeconds();
    const double drift = device - game->TimeManager->TrustedNetworkTimestamp();
    if (std::abs(drift) > game->Config->MaxOfflineTimeDrift) Show();
}

}  // namespace game
