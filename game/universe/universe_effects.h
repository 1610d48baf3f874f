#pragma once
// Everything the universe asks of the screen and the hand, as one-shot calls
// with their values (sound cues go straight to engine::Audio). The universe keeps the state of what
// it shows (skin colours, trails, popups, glows, lines) on its components; these calls say when
// something new starts. The default does nothing, so the game runs the same headless; the renderer,
// the UI, the audio and the haptics are wired in by overriding them.

#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace game {

class MergeableObject;
class Wall;

/// Groups of sprites that fade together during a zoom.
enum class SpriteGroup {
    Gizmos,     ///< every sprite under the gizmo root
    Doodads,    ///< popups and effects under the doodad root
    Obstacles,  ///< the obstacle set
    Walls,      ///< the four walls
};

class UniverseEffects {
public:
    virtual ~UniverseEffects() = default;

    virtual void LightImpact() {}
    /// The strongest haptic impact whose threshold `intensity` exceeds
    /// (heavy, then medium, then light), or none.
    virtual void Impact(float intensity, float light, float medium, float heavy) {}
    /// The whole screen flashes in `color` and fades out over `duration`
    /// seconds, linearly.
    virtual void FlashScreen(engine::Color color, float duration) {}
    /// The HUD's object-dragging mode: on when an object is picked up, off
    /// when it is dropped.
    virtual void SetObjectDraggingMode(bool dragging) {}
    /// Types `text` into the HUD's upper-right text, `secondsPerLetter` a letter.
    virtual void TypeUpperRightText(const std::string& text, float secondsPerLetter) {}
    /// A new Energy popup rises from `object` (its values are in
    /// `object.energyFadingText`).
    virtual void ShowEnergyText(const MergeableObject& object) {}
    /// The "1" Merge Coin popup rises at `worldPosition` (local scale 1).
    virtual void ShowMergeCoinText(engine::Vec2 worldPosition) {}
    /// The player brought two objects of a kind together whose next kind is
    /// still locked: `text` near them, at `worldPosition`.
    virtual void ShowLockedMergeHint(engine::Vec2 worldPosition, const std::string& text) {}
    /// The merge burst at the world position of `merged` (the new object),
    /// under the doodad root.
    virtual void ShowMergeEffect(const MergeableObject& merged) {}
    /// A creation effect for `object` was placed under the doodad root; dress it.
    virtual void ShowCreateEffect(engine::GameObject& effect, const MergeableObject& object) {}
    /// A wall was hit: its glow starts (values in `wall.Glow`).
    virtual void ShowWallGlow(const Wall& wall) {}
    /// Every sprite of `group` fades to `alpha` over `duration` seconds of
    /// real time (0: at once).
    virtual void FadeSprites(SpriteGroup group, float alpha, float duration) {}

    /// The do-nothing instance every universe starts with.
    static UniverseEffects& None();
};

}  // namespace game
