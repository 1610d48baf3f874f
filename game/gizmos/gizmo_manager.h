#pragma once

#include <vector>

#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {

/// Not built yet: gizmos and their store list; there are none to place or save.
class GizmoManager : public BaseManager {
public:
    /// Removes every placed gizmo (resume step 13).
    void RemoveAllGizmos() {}
    /// Snapshot of the placed gizmos for the save.
    std::vector<GizmoStateData> GetGizmoStateData() const { return {}; }
};

}  // namespace game
