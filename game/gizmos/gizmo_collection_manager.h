#pragma once

#include <vector>

#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {

/// Not built yet: gizmo levels and cards; it only holds the saved collection list.
class GizmoCollectionManager : public BaseManager {
public:
    /// The saved game's own list (handed over at resume step 7).
    std::vector<GizmoCollectionStateData>* CollectionData = nullptr;
};

}  // namespace game
