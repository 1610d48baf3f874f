#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Lifetime statistics: counts cold boots and resumes.
class StatsManager : public BaseManager {
public:
    void Resume() override;

protected:
    void ColdBoot() override;
};

}  // namespace game
