#include "game/core/test_group_manager.h"

namespace game {

bool TestGroupManager::IsInGroup(const std::string& groupId) const {
    if (TestGroupStateData == nullptr) return false;
    // One record per group id: a new version replaces the old record.
    for (const game::TestGroupData& record : *TestGroupStateData)
        if (record.GroupId == groupId) return record.IsAssigned;
    return false;
}

}  // namespace game
