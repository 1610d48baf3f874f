#pragma once

#include <vector>

#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {

/// The object store: one item per object id of the chain.
class ObjectStoreManager : public BaseManager {
public:
    /// The store records restored from the save (resume step 7).
    void SetStoreData(std::vector<StoreItemStateData> data) { storeData = std::move(data); }
    /// Fresh records for the save.
    std::vector<StoreItemStateData> GetStoreDataForSaving() const { return storeData; }

protected:
    std::vector<StoreItemStateData> storeData;
};

}  // namespace game
