#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Takes part in the manager order and does nothing else.
class ExperimentManager : public BaseManager {
public:
};

}  // namespace game
