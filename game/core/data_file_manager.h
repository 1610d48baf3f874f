#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Files of the data folder, optionally encrypted.
class DataFileManager : public BaseManager {};

}  // namespace game
