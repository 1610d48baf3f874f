#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class Transform;
}

namespace game {

class Wall;

/// A wall: a static box with the wall behaviour, named as the notes expect
/// ("TopCollider", "BottomCollider", "LeftCollider", "RightCollider").
struct WallTemplate {
    /// Thick enough that nothing tunnels through it.
    static constexpr float kThickness = 200;
    static constexpr float kBounciness = 0.9f;

    /// The four walls around `rect` (the universe, in `parent`'s units),
    /// each laid just outside its edge.
    static void CreateAround(engine::Transform& parent, const engine::Rect& rect);
    static Wall& Create(engine::Transform& parent, const std::string& name, engine::Vec2 center, engine::Vec2 size);
};

}  // namespace game
