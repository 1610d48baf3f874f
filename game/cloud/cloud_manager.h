#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Cloud sign-in and the cloud copy of the save.
class CloudManager : public BaseManager {
public:
};

}  // namespace game
