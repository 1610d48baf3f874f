#include "game/universe/universe_manager.h"

namespace game {

void UniverseManager::Initialize() { BaseManager::Resume(); }

}  // namespace game
