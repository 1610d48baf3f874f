#pragma once

#include "engine/object.h"

namespace game {

/// The root of one obstacle set: a designed arrangement of fixed and moving
/// colliders and zones, built by a template and placed for a whole run.
class ObstacleSet : public engine::Component {
public:
    /// Starts the moving parts at a random phase: one draw for every rotator
    /// of the set, another for every translator, so parts of a kind keep
    /// their designed relation to each other.
    void Initialize();
};

}  // namespace game
