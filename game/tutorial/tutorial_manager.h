#pragma once

#include "game/core/base_manager.h"

namespace game {

/// The scripted tutorial.
class TutorialManager : public BaseManager {
public:
    /// Every resume, after the UI manager.
    void Initialize();
};

}  // namespace game
