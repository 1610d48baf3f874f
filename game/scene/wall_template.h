#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class Wall;

/// A wall: a static box with the wall behaviour, named as the notes expect
/// ("TopCollider", "BottomCollider", "LeftCollider", "RightCollider").
struct WallTemplate {
    /// Thick enough that nothing tunnels through it.
    static constexpr float kThickness = 200;
    static constexpr float kBounciness = 0.9f;
    /// How far the rim's glow reaches into the universe, units.
    static constexpr float kRimDepth = 40;
    static constexpr engine::Color kRimColor = engine::Color::FromBytes(120, 175, 255, 150);

    /// The four walls around `rect` (the universe, in `parent`'s units),
    /// each laid just outside its edge, with a rim of `rimSprite` (a bright
    /// edge along the bottom of the sprite, its glow rising) along the edge
    /// it shows the universe. No rim without a sprite.
    static void CreateAround(engine::Transform& parent, const engine::Rect& rect,
                             const engine::Sprite* rimSprite);
    static Wall& Create(engine::Transform& parent, const std::string& name, engine::Vec2 center,
                        engine::Vec2 size);
};

}  // namespace game
