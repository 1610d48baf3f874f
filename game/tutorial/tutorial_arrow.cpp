#include "game/tutorial/tutorial_arrow.h"

namespace game {

// Not built yet: the bounce and flip animations; the arrow only follows.

void TutorialArrow::Show() {
    Follow();
    gameObject().SetActive(true);
}

void TutorialArrow::Hide() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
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
    if (FollowTarget != nullptr) transform().SetPosition(FollowTarget->position() + FollowOffset);
}

}  // namespace game
