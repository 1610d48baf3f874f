#pragma once

#include "game/core/base_manager.h"

namespace platform {
class Haptics;
}

namespace game {

/// Short vibrations for the touches that should be felt (picking an object
/// up, a bump, a glue), unless the player switched vibration off.
class HapticsManager : public BaseManager {
public:
    /// What plays the impacts (not owned; it outlives the scene); null: nothing does.
    platform::Haptics* Haptics = nullptr;

    /// The player's saved choice.
    bool IsMuted() const;
    void SetIsMuted(bool value);

    void LightImpact();
    void MediumImpact();
    void HeavyImpact();
    /// The strongest impact whose threshold `intensity` is above: over
    /// `heavy` a heavy one, over `medium` a medium one, over `light` a light
    /// one, otherwise none.
    void Impact(float intensity, float light, float medium, float heavy);

protected:
    /// A manual glue is felt.
    void ColdBoot() override;
};

}  // namespace game
