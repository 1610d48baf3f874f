/*
 * Keeps the universe's scale and runs the zoom as a state machine. Entering Scaling hides the
 * gizmos, slows game time and starts two tweens, one for the backgrounds and one for the relative
 * scale; when the scale tween completes it sets Ready, and leaving Scaling undoes the slowdown and
 * the fades. Scale changes go through SetRelativeScale, which keeps AbsoluteScale and the objects
 * in step. The unlocked id and RelativeScaleTarget must be up to date before Scaling is entered,
 * because the tweens read them at that moment.
 */
#include "game/universe/universe_manager.h"

#include <algorithm>

#include "game/universe/universe_floor.h"

#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_background_controller.h"

namespace game {
namespace {

constexpr float kGizmoFadeOutTime = 0.3f;
constexpr float kGizmoFadeInTime = 0.5f;
constexpr float kObstacleFadeTime = 0.4f;
constexpr float kWallFadeInTime = 2.0f;

}  // namespace

// Multiplies the ratios of the rows up to the highest unlocked id: with ratios 2, 3 and 1.5 for
// ids 1 to 3 and id 2 unlocked, the scale is 6. The result also becomes the reference that a
// relative scale of 1 stands for.
void UniverseManager::InitializeAbsoluteScale() {
    int32_t highest = game->PlayerData->HighestCurrentObjectIdUnlocked;
    double scale = 1;
    for (const ObjectConfig& row : game->Config->ObjectConfigList)
        if (row.Id <= highest) scale *= row.ScaleRatio;
    AbsoluteScale = scale;
    initialAbsoluteScaleReference = scale;
}

void UniverseManager::Initialize() {
    InitializeAbsoluteScale();
    initialFixedDeltaTime = engine::Time::fixedDeltaTime();
    // Has to follow InitializeAbsoluteScale, since it derives AbsoluteScale from the reference set
    // there.
    SetRelativeScale(1);
    RelativeScaleTarget = 1;
    CanvasScale = GameCanvas != nullptr ? GameCanvas->localScale().x : 1.0f;
    if (UniverseBackgroundController != nullptr) UniverseBackgroundController->Resume();
}

void UniverseManager::SetRelativeScale(float value) {
    float old = relativeScale;
    relativeScale = value;
    AbsoluteScale = initialAbsoluteScaleReference * value;
    // Going from 1 to 2 gives 0.5, which pulls objects to half their distance. The value must not
    // be 0, as it is the divisor.
    float ratio = old / value;
    // A copy, so the loop stays valid even if AllObjects changes while objects are being rescaled.
    std::vector<MergeableObject*> objects = game->MergeableObjectManager->AllObjects;
    for (MergeableObject* o : objects) o->UpdateScale(ratio);
}

void UniverseManager::ResetAfterPrestige() {
    InitializeAbsoluteScale();
    Initialize();
    FadeInGizmos();
    if (WallColliders != nullptr) WallColliders->SetActive(true);
}

void UniverseManager::ClearProjectiles() {
    if (game->GizmoManager != nullptr) game->GizmoManager->ClearProjectiles();
}

void UniverseManager::ResumeProjectiles() {
    if (game->GizmoManager != nullptr) game->GizmoManager->ResumePausedGizmos();
}

void UniverseManager::FadeGizmoGroup(float alpha, float duration, bool disableWhenDone) {
    engine::TweenTarget target(&GizmoCanvasGroup, *this);
    // Drops a fade still running on the group; an earlier fade-in would otherwise disable the
    // group in the middle of this one.
    engine::Tweens::Kill(target);
    GizmoCanvasGroup.enabled = true;
    engine::Tween fade = engine::Tweens::To<float>(
        target, [this] { return GizmoCanvasGroup.alpha; },
        [this](float a) { GizmoCanvasGroup.alpha = a; }, alpha, duration);
    if (disableWhenDone) fade.OnComplete([this] { GizmoCanvasGroup.enabled = false; });
}

void UniverseManager::FadeOutGizmos() {
    // The group stays enabled at alpha 0, so it goes on hiding the gizmos until FadeInGizmos
    // brings them back and then switches it off.
    FadeGizmoGroup(0, kGizmoFadeOutTime, false);
    ClearProjectiles();
}

void UniverseManager::FadeInGizmos() {
    ResumeProjectiles();
    FadeGizmoGroup(1, kGizmoFadeInTime, true);
    // The zoom took the gizmos' sprites to 0 at once; they come back with the group.
    Effects->FadeSprites(SpriteGroup::Gizmos, 1, kGizmoFadeInTime);
}

void UniverseManager::EnterState() {
    if (State() != UniverseState::Scaling) return;
    FadeOutGizmos();
    Effects->FadeSprites(SpriteGroup::Gizmos, 0, 0);
    Effects->FadeSprites(SpriteGroup::Doodads, 0, 0);
    Effects->FadeSprites(SpriteGroup::Obstacles, 0, kObstacleFadeTime);
    engine::Time::SetTimeScale(timeSlowDownScale);
    startScale = relativeScale;
    game->MergeableObjectManager->SetTrailEmmiter(true);

    // Two animations on real time with the default easing, so the slowed
    // game does not slow the zoom: the backgrounds' progress and the scale.
    engine::TweenTarget progressTarget(&zoomProgress, *this);
    engine::TweenTarget scaleTarget(&relativeScale, *this);
    engine::Tweens::Kill(progressTarget);
    engine::Tweens::Kill(scaleTarget);
    float n = static_cast<float>(game->PlayerData->HighestCurrentObjectIdUnlocked);
    const float duration = ZoomDuration();
    // The newest kind is already counted in n: after unlocking id 5 the backgrounds glide from 4
    // to 5.
    engine::Tweens::Value(progressTarget, n - 1, n, duration, [this](float p) {
        zoomProgress = p;
        if (UniverseBackgroundController != nullptr) UniverseBackgroundController->SetProgress(p);
    });
    // Goes through SetRelativeScale rather than writing the field, because objects are rescaled
    // step by step from the previous value. Its completion is what ends the Scaling state.
    engine::Tweens::Value(scaleTarget, startScale, RelativeScaleTarget, duration, [this](float s) {
        SetRelativeScale(s);
    }).OnComplete([this] { SetState(UniverseState::Ready); });
}

void UniverseManager::ExitState() {
    if (State() != UniverseState::Scaling) return;
    Effects->FadeSprites(SpriteGroup::Obstacles, 1, kObstacleFadeTime);
    Effects->FadeSprites(SpriteGroup::Walls, 1, kWallFadeInTime);
    FadeInGizmos();
    // Lands exactly on the target whatever the last tween step was; if it is already there, the
    // ratio is 1.
    SetRelativeScale(RelativeScaleTarget);
    engine::Time::SetTimeScale(1);
    game->MergeableObjectManager->SetTrailEmmiter(false);
    // Resume sets the backgrounds' progress to the highest unlocked id, the same value the zoom
    // glides to.
    if (UniverseBackgroundController != nullptr) UniverseBackgroundController->Resume();
}

// With the default 2 seconds, reduced motion gives 0.5. Without a game or player data the full
// length applies.
float UniverseManager::ZoomDuration() const {
    const bool reduced = game != nullptr && game->PlayerData != nullptr &&
                         game->PlayerData->Accessibility.ReducedMotion;
    return reduced ? ZoomOutTime * kReducedMotionZoomShare : ZoomOutTime;
}

// The higher of the two wins, so a floor can raise the caller's bottom but never lower it.
float UniverseManager::FloorY(float universeBottom) const {
    return Floor != nullptr ? std::max(universeBottom, Floor->FloorY()) : universeBottom;
}

}  // namespace game
