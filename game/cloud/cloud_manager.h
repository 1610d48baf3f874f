#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Not built yet: cloud sign-in and the cloud copy of the save; only its place in the order.
class CloudManager : public BaseManager {
public:
};

}  // namespace game
