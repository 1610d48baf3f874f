#include "game/universe/universe_manager.h"

#include "engine/time.h"
#include "game/config/config.h"
#include "game/core/game.h"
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
    SetRelativeScale(1);
    RelativeScaleTarget = 1;
    CanvasScale = GameCanvas != nullptr ? GameCanvas->localScale().x : 1.0f;
    if (UniverseBackgroundController != nullptr) UniverseBackgroundController->Resume();
}

void UniverseManager::SetRelativeScale(float value) {
    float old = relativeScale;
    relativeScale = value;
    AbsoluteScale = initialAbsoluteScaleReference * value;
    float ratio = old / value;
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
    // Projectiles pause their gizmo and fade out here once gizmos fire them.
}

void UniverseManager::ResumeProjectiles() {}

void UniverseManager::FadeOutGizmos() {
    GizmoCanvasGroup.enabled = true;
    disableGizmoGroupWhenFaded = false;
    gizmoFade.Start(GizmoCanvasGroup.alpha, 0, kGizmoFadeOutTime);
    ClearProjectiles();
}

void UniverseManager::FadeInGizmos() {
    // Paused gizmos go back to cooling here once gizmos pause.
    GizmoCanvasGroup.enabled = true;
    disableGizmoGroupWhenFaded = true;
    gizmoFade.Start(GizmoCanvasGroup.alpha, 1, kGizmoFadeInTime);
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
}

void UniverseManager::ExitState() {
    if (State() != UniverseState::Scaling) return;
    Effects->FadeSprites(SpriteGroup::Obstacles, 1, kObstacleFadeTime);
    Effects->FadeSprites(SpriteGroup::Walls, 1, kWallFadeInTime);
    FadeInGizmos();
    SetRelativeScale(RelativeScaleTarget);
    engine::Time::SetTimeScale(1);
    game->MergeableObjectManager->SetTrailEmmiter(false);
    if (UniverseBackgroundController != nullptr) UniverseBackgroundController->Resume();
}

// One frame of the zoom, `t` the share of ZoomOutTime gone (real time).
void UniverseManager::ZoomStep(float t) {
    float e = Eased(kZoomEase, t);
    if (UniverseBackgroundController != nullptr) {
        float n = static_cast<float>(game->PlayerData->HighestCurrentObjectIdUnlocked);
        UniverseBackgroundController->SetProgress(LerpValue(n - 1, n, e));
    }
    SetRelativeScale(LerpValue(startScale, RelativeScaleTarget, e));
}

void UniverseManager::Update() {
    if (gizmoFade.IsRunning()) {
        GizmoCanvasGroup.alpha = gizmoFade.Tick(engine::Time::unscaledDeltaTime());
        if (!gizmoFade.IsRunning() && disableGizmoGroupWhenFaded) GizmoCanvasGroup.enabled = false;
    }
    if (State() != UniverseState::Scaling) return;
    float t = ZoomOutTime > 0 ? StateElapsedRealTime() / ZoomOutTime : 1.0f;
    ZoomStep(std::min(t, 1.0f));
    if (t >= 1) SetState(UniverseState::Ready);
}

}  // namespace game
