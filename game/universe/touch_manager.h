#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Touch handling: which draggable or button is under the finger.
class TouchManager : public BaseManager {
public:
};

}  // namespace game
