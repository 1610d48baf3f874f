#include "game/tutorial/tutorial_manager.h"

namespace game {

void TutorialManager::Initialize() {
    BaseManager::Resume();
}

}  // namespace game
