#include "game/obstacles/obstacle_manager.h"

namespace game {

void ObstacleManager::Initialize() { BaseManager::Resume(); }

}  // namespace game
