#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Not built yet: local reminder notifications; Suspend schedules nothing.
class PushNotificationManager : public BaseManager {
public:
    void Initialize();
    /// Schedules the reminders for the time away (save sequence).
    void Suspend();
};

}  // namespace game
