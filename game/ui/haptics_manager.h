#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Not built yet: vibration feedback; it only takes its place in the manager order.
class HapticsManager : public BaseManager {
public:
};

}  // namespace game
