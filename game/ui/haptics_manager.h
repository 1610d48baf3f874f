#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Vibration feedback.
class HapticsManager : public BaseManager {
public:
};

}  // namespace game
