#pragma once

#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/universe/universe_effects.h"
#include "game/util/object_pool.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class FadingText;
class HapticsManager;
class ScreenFlash;
class UIManager;
class UniverseManager;

/// What the universe shows on screen for its one-shot calls: the Energy and
/// Merge Coin popups, the wall glows, the merge and creation bursts, the
/// screen flash and the sprite fades of a zoom. Effects are pooled copies of
/// templates set with the scene, under the doodad root.
///
/// The HUD's part (the dragging mode and its typed text) goes to the UI
/// manager, the impacts to the haptics manager.
class UniverseVisualEffects : public engine::Component, public UniverseEffects {
public:
    /// Energy popups alive at once; a new one past this retires the oldest,
    /// so a busy universe shows the latest amounts, not a cloud of them.
    static constexpr int kMaxEnergyPopups = 14;
    /// With reduced motion: past this many, a new amount adds to the newest popup.
    static constexpr int kReducedMotionEnergyPopups = 3;
    /// Bursts scale with the merged object; below this width they keep a
    /// size that still reads (world units).
    static constexpr float kMinBurstWidth = 90;
    /// Real seconds a merge burst lives before it goes back to the pool.
    static constexpr float kMergeEffectLifetime = 0.9f;
    static constexpr int kMergeSparks = 22;
    /// Room left between a popup's text and the universe's edge.
    static constexpr float kPopupMargin = 12;
    /// Real seconds between two hints, so that a player who keeps trying
    /// is told once in a while, not at every touch.
    static constexpr float kHintInterval = 4;

    /// Installs itself as `universe`'s effects (and removes itself when destroyed).
    UniverseManager* Universe = nullptr;
    /// Parent of popups (a world-space canvas under the doodad root) and of glows and bursts.
    engine::Transform* PopupRoot = nullptr;
    engine::Transform* DoodadRoot = nullptr;
    /// Popups are moved sideways to stay inside this box (the doodad root's
    /// units; set with the scene to the universe), so an amount by a wall
    /// is not cut by the screen's edge.
    engine::Rect PopupBounds{-540, -750, 1080, 1500};
    ScreenFlash* Flash = nullptr;
    /// Plays the impacts (set with the scene; null: none).
    HapticsManager* Haptics = nullptr;

    // Templates, set with the scene.
    ObjectTemplate EnergyTextTemplate;
    ObjectTemplate MergeCoinTextTemplate;
    ObjectTemplate HintTextTemplate;
    ObjectTemplate WallHitTemplate;
    ObjectTemplate MergeEffectTemplate;
    /// Adds the look of a creation to the manager's creation effect object.
    std::function<void(engine::GameObject& effect, const MergeableObject& object)>
        DressCreateEffect;

    /// The sprites of `group` live under `root` (null: the group has none
    /// yet). A group fade scales each sprite's own alpha.
    void SetSpriteGroupRoot(SpriteGroup group, engine::Transform* root);

    /// Energy popups on screen now.
    int LiveEnergyPopups() const;

    void Awake() override;
    void OnDestroy() override;

    void FlashScreen(engine::Color color, float duration) override;
    void LightImpact() override;
    void Impact(float intensity, float light, float medium, float heavy) override;
    void SetObjectDraggingMode(bool dragging) override;
    void TypeUpperRightText(const std::string& text, float secondsPerLetter) override;
    void ShowEnergyText(const MergeableObject& object) override;
    void ShowMergeCoinText(engine::Vec2 worldPosition) override;
    /// At most one every kHintInterval seconds of real time.
    void ShowLockedMergeHint(engine::Vec2 worldPosition, const std::string& text) override;
    void ShowMergeEffect(const MergeableObject& merged) override;
    void ShowCreateEffect(engine::GameObject& effect, const MergeableObject& object) override;
    void ShowWallGlow(const Wall& wall) override;
    void FadeSprites(SpriteGroup group, float alpha, float duration) override;

private:
    /// The game's UI manager, when there is one.
    UIManager* Hud() const;
    /// The player asked for less motion (no flash, fewer sparks and popups).
    bool ReducedMotion() const;
    engine::GameObject* Take(const ObjectTemplate& objectTemplate, engine::Transform* parent);
    /// Moves `popup` sideways until its text lies inside PopupBounds.
    void KeepInside(FadingText& popup) const;
    /// Where a popup of `text` at `at` and `scale` lies (its parent's units).
    static engine::Rect Footprint(engine::Vec2 at, float scale, const std::string& text,
                                  float fontSize);
    static bool Overlaps(const engine::Rect& a, const engine::Rect& b);
    /// Keeps `object` (a glow or a burst) until it is given back.
    void Track(engine::GameObject& object);
    /// Stops what animates `object` and gives it back to the pool.
    void Recycle(engine::GameObject& object);
    /// Every popup, glow and burst back to its pool at once.
    void ClearDoodads();

    /// A sprite a group fade has touched, with its own alpha (a see-through
    /// zone stays see-through when a zoom fades it back in).
    struct FadedSprite {
        engine::Ref<engine::SpriteRenderer> sprite;
        float restAlpha = 1;
    };
    float RestAlphaOf(engine::SpriteRenderer& sprite);

    std::deque<engine::Ref<FadingText>> energyPopups_;
    double lastHintAt_ = -1e9;
    std::vector<FadedSprite> faded_;
    /// Glows and bursts taken from the pool and not yet given back.
    std::vector<engine::Ref<engine::GameObject>> liveDoodads_;
    std::array<engine::Transform*, 4> groupRoots_{};
};

}  // namespace game
