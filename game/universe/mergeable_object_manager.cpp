#include "game/universe/mergeable_object_manager.h"

namespace game {

void MergeableObjectManager::Initialize() { BaseManager::Resume(); }

void MergeableObjectManager::RemoveAllObjects() {}

std::vector<MergeableObjectStateData> MergeableObjectManager::GetMergeableObjectStateData() const {
    return {};
}

}  // namespace game
