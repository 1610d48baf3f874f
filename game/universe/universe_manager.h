#pragma once
// The universe's scale. The absolute scale is the product of the scale ratios
// of every kind unlocked so far; each object is drawn at its width over that
// scale. Unlocking a kind plays a zoom: the game slows to a crawl, gizmos and
// obstacles fade, every object trails, and the relative scale glides to its
// new value (so every object shrinks toward the centre) while the background
// pictures cross-fade.

#include <cstdint>

#include "engine/math.h"
#include "engine/object.h"
#include "game/universe/universe_effects.h"
#include "game/util/state_machine.h"

namespace game {

class UniverseFloor;

class Game;
class UniverseBackgroundController;

#define MV_UNIVERSE_STATES(X) X(Ready, 0) X(Scaling, 1)
MV_DESCRIBED_ENUM(UniverseState, int32_t, MV_UNIVERSE_STATES);

class UniverseManager : public StateMachine<UniverseState> {
public:
    /// The game root; set with the scene.
    game::Game* game = nullptr;
    bool Verbose = false;

    /// The universe area on screen.
    engine::Transform* UniverseRoot = nullptr;
    /// Where gizmos are dragged.
    engine::Transform* GizmoDragArea = nullptr;
    /// Parent of transient effects and popups.
    engine::Transform* DoodadRoot = nullptr;
    /// The four walls.
    engine::GameObject* WallColliders = nullptr;
    game::UniverseBackgroundController* UniverseBackgroundController = nullptr;
    /// The game canvas; its local scale x is CanvasScale. Null: 1.
    engine::Transform* GameCanvas = nullptr;
    /// What the universe shows and plays; never null.
    UniverseEffects* Effects = &UniverseEffects::None();
    /// Keeps the bottom wall above the open store; none in a bare universe.
    UniverseFloor* Floor = nullptr;
    /// The lowest y objects may be at now (the floor), merge root units.
    float FloorY(float universeBottom) const;

    /// The gizmo canvas group, which fades all gizmos together (values for the renderer).
    struct CanvasGroupValues {
        bool enabled = false;
        float alpha = 1;
    };
    CanvasGroupValues GizmoCanvasGroup;

    /// World units per universe unit.
    float CanvasScale = 1;
    /// Length of the zoom, real seconds.
    float ZoomOutTime = 2;
    /// With reduced motion the zoom takes this share of ZoomOutTime.
    static constexpr float kReducedMotionZoomShare = 0.25f;
    /// The zoom's length for this player.
    float ZoomDuration() const;
    double AbsoluteScale = 1;
    /// The relative scale the next zoom glides to.
    float RelativeScaleTarget = 1;
    double initialAbsoluteScaleReference = 1;
    float initialFixedDeltaTime = 0;
    /// The engine's time scale during a zoom.
    float timeSlowDownScale = 0.05f;
    float startScale = 1;

    /// Every resume, and after a prestige.
    void Initialize();
    void InitializeAbsoluteScale();
    float RelativeScale() const { return relativeScale; }
    /// Rescales every object (their positions by old / new).
    void SetRelativeScale(float value);
    void ResetAfterPrestige();
    void ClearProjectiles();
    void ResumeProjectiles();
    void FadeInGizmos();
    void FadeOutGizmos();

protected:
    void EnterState() override;
    void ExitState() override;

private:
    void FadeGizmoGroup(float alpha, float duration, bool disableWhenDone);

    float relativeScale = 1;
    /// The zoom's progress through the backgrounds (animated).
    float zoomProgress = 0;
};

}  // namespace game
