#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Rewarded videos and the banner.
class AdManager : public BaseManager {
public:
};

}  // namespace game
