#include "game/tutorial/tutorial_arrow.h"

#include <cmath>

#include "engine/tween/tweens.h"

namespace game {
namespace {

// The key the picture's own animations would run under: its first child.
engine::Transform* PictureOf(const engine::Transform& root) {
    const auto& children = root.children();
    return children.empty() ? nullptr : children.front();
}

}  // namespace

void TutorialArrow::Show() {
    watched_ = nullptr;  // the target as it is now
    Follow();
    gameObject().SetActive(true);
    if (coldBoot) {
        coldBoot = false;
        StartAnimations();
    } else {
        SetAnimationsPlaying(true);
    }
}

void TutorialArrow::Hide() {
    if (!gameObject().activeSelf()) return;
    gameObject().SetActive(false);
    SetAnimationsPlaying(false);
}

bool TutorialArrow::IsShowing() const {
    return gameObject().activeInHierarchy();
}

void TutorialArrow::PointAt(engine::Transform* target, engine::Vec2 offset, float degrees) {
    transform().SetLocalRotation(degrees);
    FollowOffset = offset;
    FollowTarget = target;
    Show();
}

void TutorialArrow::LateUpdate() {
    Follow();
}

void TutorialArrow::Follow() {
    if (FollowTarget == nullptr) return;
    if (FollowTarget != watched_) {
        // A new target (set before Show or by hand): watch its life from now.
        watched_ = FollowTarget;
        watchedObject_ = &FollowTarget->gameObject();
    } else if (!watchedObject_) {
        FollowTarget = nullptr;
        watched_ = nullptr;
        return;
    }
    transform().SetPosition(FollowTarget->position() + FollowOffset);
}

void TutorialArrow::StartAnimations() {
    if (ArrowRoot == nullptr) return;
    engine::Transform* root = ArrowRoot;
    // The view has no depth, so a turn about the upright axis shows as the
    // picture's width: the cosine of the angle, mirrored past 90 degrees.
    engine::Tweens::Value(*root, 0, 180, BounceTime,
                          [this, root](float degrees) {
                              flipDegrees_ = degrees;
                              const float width = std::cos(degrees * engine::kPi / 180);
                              root->SetLocalScale({width, root->localScale().y});
                          })
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::LocalMove(*root, {0, 0}, BounceTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialArrow::SetAnimationsPlaying(bool playing) {
    if (ArrowRoot == nullptr) return;
    for (engine::Transform* t : {ArrowRoot, PictureOf(*ArrowRoot)}) {
        if (t == nullptr) continue;
        if (playing)
            engine::Tweens::Play(*t);
        else
            engine::Tweens::Pause(*t);
    }
}

}  // namespace game
