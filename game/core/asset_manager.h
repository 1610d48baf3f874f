#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Sprites by name.
class AssetManager : public BaseManager {};

}  // namespace game
