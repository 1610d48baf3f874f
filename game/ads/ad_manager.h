#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Not built yet: rewarded videos and the banner; it only takes its place in the manager order.
class AdManager : public BaseManager {
public:
};

}  // namespace game
