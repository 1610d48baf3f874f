#pragma once

#include "game/core/base_manager.h"

namespace game {

/// The options and developer actions.
class OptionsManager : public BaseManager {
public:
    void Initialize();
};

}  // namespace game
