#pragma once
// The bouncing arrow that points the player at a button, a tab or a store
// item. It follows its target on screen while it shows; its picture flips
// and bounces for as long as the arrow lives, paused while it is hidden.

#include "engine/math.h"
#include "engine/object.h"

namespace game {

class TutorialArrow : public engine::Component {
public:
    /// The child that carries the arrow's picture and is animated; set with the scene.
    engine::Transform* ArrowRoot = nullptr;
    /// What the arrow follows (none: it stays where it is). A target that is
    /// destroyed is let go of: the arrow stays where it was.
    engine::Transform* FollowTarget = nullptr;
    /// Added to the target's world position.
    engine::Vec2 FollowOffset{};
    /// The arrow's tint when flipped, as the scene chose it (the code does not use it).
    engine::Color FlippedColor = engine::Color::White();
    /// Seconds of one leg of the bounce and of the flip.
    float BounceTime = 1.0f;

    /// Places the arrow at its target and shows it. The first time it starts
    /// the picture's two endless animations (a flip about the arrow's own
    /// upright axis and a bounce from the picture's laid-out place to the
    /// arrow's root, each back and forth); later times resume them.
    void Show();
    /// Hides the arrow and pauses its animations.
    void Hide();
    bool IsShowing() const;
    /// Points the arrow at `target`: rotated `degrees` about the view axis
    /// (0 points down at it, 180 up, 90 sideways), then shown.
    void PointAt(engine::Transform* target, engine::Vec2 offset, float degrees = 0);

    /// How far the picture is turned about its upright axis, 0 to 180 degrees
    /// (drawn as the picture's width: full at 0 and 180, none at 90).
    float FlipDegrees() const { return flipDegrees_; }

    void LateUpdate() override;

private:
    void Follow();
    void StartAnimations();
    void SetAnimationsPlaying(bool playing);

    bool coldBoot = true;
    float flipDegrees_ = 0;
    /// The life of the object FollowTarget was last seen on.
    engine::Transform* watched_ = nullptr;
    engine::Ref<engine::GameObject> watchedObject_;
};

}  // namespace game
