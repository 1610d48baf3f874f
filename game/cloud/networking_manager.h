#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Not built yet: remote rewards and HTTP; it only takes its place in the manager order.
class NetworkingManager : public BaseManager {
public:
};

}  // namespace game
