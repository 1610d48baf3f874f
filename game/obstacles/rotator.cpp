#include "game/obstacles/rotator.h"

#include <cmath>

#include "engine/time.h"

namespace game {

void Rotator::Update() {
    // Kept within one turn: a run lasts for days, and a float of millions of
    // degrees can no longer tell a frame's step from none.
    float angle =
        std::fmod(transform().localRotation() + RotationSpeed * engine::Time::deltaTime(), 360.0f);
    transform().SetLocalRotation(angle);
}

}  // namespace game
