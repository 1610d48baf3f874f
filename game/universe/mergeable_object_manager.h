#pragma once

#include <vector>

#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {

/// Creates, removes and merges the mergeable objects of the universe.
class MergeableObjectManager : public BaseManager {
public:
    /// Every resume (manager order, step 3).
    void Initialize();
    /// Removes every object from the universe (resume step 13).
    void RemoveAllObjects();
    /// Snapshot of the objects for the save.
    std::vector<MergeableObjectStateData> GetMergeableObjectStateData() const;
    /// Objects are numbered from 0 again (before recreating them from a save).
    void ResetNextInstanceId() { nextInstanceId = 0; }

protected:
    int nextInstanceId = 0;
};

}  // namespace game
