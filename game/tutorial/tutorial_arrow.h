#pragma once
// The bouncing arrow that points the player at a button, a tab or a store
// item. It follows its target on screen while it shows.

#include "engine/math.h"
#include "engine/object.h"

namespace game {

class TutorialArrow : public engine::Component {
public:
    /// The child that carries the arrow's picture and is animated; set with the scene.
    engine::Transform* ArrowRoot = nullptr;
    /// What the arrow follows (none: it stays where it is).
    engine::Transform* FollowTarget = nullptr;
    /// Added to the target's world position.
    engine::Vec2 FollowOffset{};
    /// The arrow's tint when flipped, as the scene chose it (the code does not use it).
    engine::Color FlippedColor = engine::Color::White();
    /// Seconds of one leg of the bounce.
    float BounceTime = 1.0f;

    /// Places the arrow at its target and shows it.
    void Show();
    /// Hides the arrow and pauses its bounce.
    void Hide();
    bool IsShowing() const;
    /// Points the arrow at `target`: rotated `degrees` about the view axis
    /// (0 points down at it, 180 up, 90 sideways), then shown.
    void PointAt(engine::Transform* target, engine::Vec2 offset, float degrees = 0);

    void LateUpdate() override;

private:
    void Follow();
};

}  // namespace game
