#pragma once

#include <vector>

#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {

/// Test-group assignments drawn from the TestGroups sheet.
class TestGroupManager : public BaseManager {
public:
    /// The saved game's own list (handed over at resume step 7).
    std::vector<game::TestGroupData>* TestGroupStateData = nullptr;
};

}  // namespace game
