#include "game/review/privacy_manager.h"

#include "engine/application.h"
#include "platform/settings_store.h"

namespace game {

int PrivacyManager::PermissionStatus() {
    if (!engine::Application::HasSettings()) return 0;
    return engine::Application::Settings().GetInt(kPermissionStatusKey, 0);
}

void PrivacyManager::StorePermissionStatus(int status) {
    if (!engine::Application::HasSettings()) return;
    engine::Application::Settings().SetInt(kPermissionStatusKey, status);
}

}  // namespace game
