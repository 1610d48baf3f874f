#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Dragging objects and gizmos with the finger.
class DragManager : public BaseManager {
public:
};

}  // namespace game
