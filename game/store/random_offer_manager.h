#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Not built yet: random offers; it only takes its place in the manager order.
class RandomOfferManager : public BaseManager {
public:
};

}  // namespace game
