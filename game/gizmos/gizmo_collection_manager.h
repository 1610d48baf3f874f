#pragma once

#include <vector>

#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {

/// The per-kind collection of gizmo levels and cards.
class GizmoCollectionManager : public BaseManager {
public:
    /// The saved game's own list (handed over at resume step 7).
    std::vector<GizmoCollectionStateData>* CollectionData = nullptr;
};

}  // namespace game
