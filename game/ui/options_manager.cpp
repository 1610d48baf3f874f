#include "game/ui/options_manager.h"

namespace game {

void OptionsManager::Initialize() { BaseManager::Resume(); }

}  // namespace game
