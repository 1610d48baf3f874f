#pragma once

#include <string>
#include <vector>

#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {

/// Not built yet: drawing assignments from the TestGroups sheet; it reads saved records.
class TestGroupManager : public BaseManager {
public:
    /// The saved game's own list (handed over at resume step 7).
    std::vector<game::TestGroupData>* TestGroupStateData = nullptr;

    /// Whether the player's record for `groupId` (of whatever version) says
    /// assigned; false without a record. Reads the saved records alone, so it
    /// answers for groups that have ended or have no row in the sheet.
    bool IsInGroup(const std::string& groupId) const;
};

}  // namespace game
