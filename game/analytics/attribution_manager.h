#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Not built yet: attribution milestones; it only takes its place in the manager order.
class AttributionManager : public BaseManager {
public:
};

}  // namespace game
