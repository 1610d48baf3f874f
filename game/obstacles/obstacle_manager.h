#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Places the obstacle set of the current run.
class ObstacleManager : public BaseManager {
public:
    /// Places the current obstacle set (every resume).
    void Initialize();
};

}  // namespace game
