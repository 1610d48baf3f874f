#include "game/notifications/push_notification_manager.h"

namespace game {

void PushNotificationManager::Initialize() {
    BaseManager::Resume();
}

void PushNotificationManager::Suspend() {}

}  // namespace game
