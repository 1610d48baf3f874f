/*
 * Keeps the last reported tracking status in the application's settings and fills it from the
 * attribution service's answer.
 */
#include "game/review/privacy_manager.h"

#include "engine/application.h"
#include "engine/log.h"
#include "game/analytics/attribution_manager.h"
#include "platform/settings_store.h"

namespace game {

int PrivacyManager::PermissionStatus() {
    // Without settings the result is 0, the same as when nothing was stored, so callers cannot
    // tell the two apart.
    if (!engine::Application::HasSettings()) return 0;
    return engine::Application::Settings().GetInt(kPermissionStatusKey, 0);
}

void PrivacyManager::StorePermissionStatus(int status) {
    if (!engine::Application::HasSettings()) return;
    engine::Application::Settings().SetInt(kPermissionStatusKey, status);
}

void PrivacyManager::PromptForTrackingPermission(AttributionManager& attribution) {
    engine::Log::Info("PromptForTrackingPermission");
    // The callback captures nothing, so it stays valid however late the answer comes.
    attribution.RequestTrackingAuthorization([](int status) {
        engine::Log::Info("Tracking authorisation status: " + std::to_string(status));
        StorePermissionStatus(status);
    });
}

}  // namespace game
