#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Remote rewards and HTTP.
class NetworkingManager : public BaseManager {
public:
};

}  // namespace game
