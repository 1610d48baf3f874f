#pragma once

#include "engine/object.h"

namespace game {

/// Turns its object steadily about the view axis, on game time (so it slows
/// with the universe's zoom and stands still while the game is paused).
class Rotator : public engine::Component {
public:
    /// Degrees per second, counter-clockwise for positive values.
    float RotationSpeed = 20;

    void Update() override;
};

}  // namespace game
