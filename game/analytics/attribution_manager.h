#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Attribution milestones.
class AttributionManager : public BaseManager {
public:
};

}  // namespace game
