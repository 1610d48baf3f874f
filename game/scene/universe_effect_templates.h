#pragma once
// The templates of what the universe shows for a moment: the Energy and
// Merge Coin popups, the glow of a wall hit, the merge burst and the dress of
// a creation, plus the canvas the popups live on and the screen flash.

#include "engine/math.h"
#include "game/util/object_pool.h"

namespace engine {
class Scene;
class Transform;
class GameObject;
}  // namespace engine

namespace game {

class MergeableObject;
class ScreenFlash;

struct UniverseEffectTemplates {
    /// Real seconds a popup rises and fades.
    static constexpr float kPopupLifetime = 1.1f;
    static constexpr float kEnergyFontSize = 50;
    static constexpr float kMergeCoinFontSize = 56;
    /// Colour of the Energy amounts and of a wall hit's glow.
    static constexpr engine::Color kEnergyColor = engine::Color::FromBytes(255, 226, 72);
    static constexpr engine::Color kWallGlowColor = engine::Color::FromBytes(255, 235, 4);
    static constexpr engine::Color kMergeCoinColor = engine::Color::FromBytes(255, 200, 64);

    /// The world-space canvas under `doodads` that popups are placed on. The
    /// world camera shows world units as canvas units, so a popup's local
    /// position under it is its position under the doodad root.
    static engine::Transform& CreatePopupCanvas(engine::Scene& scene, engine::Transform& doodads,
                                                float width, float height);
    /// The screen flash: a canvas over everything, inactive until it flashes.
    static ScreenFlash& CreateScreenFlash(engine::Scene& scene);

    static ObjectTemplate EnergyText();
    static ObjectTemplate MergeCoinText();
    /// A line of words near a pair that cannot merge yet.
    static ObjectTemplate HintText();
    static constexpr float kHintFontSize = 38;
    static constexpr engine::Color kHintColor = engine::Color::FromBytes(235, 240, 255);
    /// A glow one unit across (scaled to the glow's size).
    static ObjectTemplate WallHit();
    /// Children "Sparks" and "Ring", particle systems the effects size per merge.
    static ObjectTemplate MergeEffect();
    /// Adds a ring that closes in on `object` and a glow that blooms there to
    /// the manager's creation effect (which it destroys after 1.5 s).
    static void DressCreateEffect(engine::GameObject& effect, const MergeableObject& object);
    /// A bought gizmo appears: a ring and a glow at local `position` under
    /// `parent` (the gizmo root). The gizmo manager destroys it after
    /// kGizmoAppearLifetime real seconds.
    static engine::GameObject& GizmoAppearEffect(engine::Transform& parent, engine::Vec2 position);
    static constexpr float kGizmoAppearLifetime = 1.2f;
    static constexpr engine::Color kGizmoAppearColor = engine::Color::FromBytes(150, 220, 255);
};

}  // namespace game
