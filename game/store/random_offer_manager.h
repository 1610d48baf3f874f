#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Random offers.
class RandomOfferManager : public BaseManager {
public:
};

}  // namespace game
