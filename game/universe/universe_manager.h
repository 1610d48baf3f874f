#pragma once

#include "game/core/base_manager.h"

namespace game {

/// The universe root: scale, zoom and the rectangle objects live in.
class UniverseManager : public BaseManager {
public:
    /// Places and scales the universe for the current run (every resume).
    void Initialize();
};

}  // namespace game
