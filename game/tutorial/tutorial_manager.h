#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Not built yet: the scripted tutorial; Initialize only runs the cold boot.
class TutorialManager : public BaseManager {
public:
    /// Every resume, after the UI manager.
    void Initialize();
};

}  // namespace game
