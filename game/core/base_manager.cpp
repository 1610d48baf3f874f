/*
 * The first Resume runs ColdBoot; HasColdBooted stays false until that returns.
 */
#include "game/core/base_manager.h"

namespace game {

void BaseManager::Resume() {
    if (!coldBoot) return;
    ColdBoot();
    coldBoot = false;
}

}  // namespace game
