#pragma once
// Small parts the contact gizmos are built from: the radial cooldown ring and
// the relay that hands a child trigger's contacts to its gizmo.

#include <functional>

#include "engine/render/sprite_renderer.h"

namespace engine {
class Collider;
}

namespace game {

class Gizmo;

/// A sprite revealed as a pie slice from its top, clockwise: `fillAmount` 0
/// shows nothing, 1 the whole picture. Drawn in the world like any sprite
/// (the universe's sprite fades take it too).
class GizmoCooldownIndicator : public engine::SpriteRenderer {
public:
    /// 0..1 of the turn shown; values outside are clamped.
    float fillAmount = 1;

    void Draw(engine::RenderContext& context) override;
};

/// What a cooldown ring shows: the share of `CooldownTime` spent cooling
/// (clamped to 0..1), and 1 in every other state.
float CooldownFill(const Gizmo& gizmo);

/// Sits on a child object that carries a trigger (a lazer's beam) and passes
/// the trigger's enter and exit on, since contacts reach only the components
/// on the collider's own object.
class GizmoTriggerRelay : public engine::Component {
public:
    std::function<void(engine::Collider&)> onEnter;
    std::function<void(engine::Collider&)> onExit;

    void OnTriggerEnter(engine::Collider& other) override {
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        if (onExit) onExit(other);
    }
};

}  // namespace game
