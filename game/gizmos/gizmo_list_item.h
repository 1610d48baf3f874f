#pragma once
// One card of the gizmo shop: a live picture of the kind, the count placed
// against the limit, and a buy button priced in Merge Coins.

#include <cstdint>

#include "engine/object.h"
#include "game/config/config_records.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace engine {
class Sprite;
}

namespace game {

class Game;
class Gizmo;
class GizmoManager;

/// A live picture of a kind in `imageRoot` (which draws it with a
/// RendererPicture): a display-only gizmo, made without drawing on the
/// game's random numbers, so the screens never change a seeded game. None
/// for a kind that cannot be made; the picture stays empty.
Gizmo* CreateGizmoPicture(GizmoManager& manager, GizmoType type, engine::Transform& imageRoot);

class GizmoListItem : public engine::Component {
public:
    game::Game* Game = nullptr;
    game::GizmoManager* GizmoManager = nullptr;
    game::GizmoConfig GizmoConfig;
    /// Holds the live picture.
    engine::Transform* ImageRoot = nullptr;
    engine::ui::Button* Button = nullptr;
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Text* SubText = nullptr;
    engine::ui::Text* ButtonCostText = nullptr;
    engine::ui::Text* UnlockText = nullptr;
    engine::ui::Image* ContainerImage = nullptr;
    const engine::Sprite* NormalContainerSprite = nullptr;
    const engine::Sprite* LockedContainerSprite = nullptr;
    game::GizmoLevelConfig GizmoLevelConfig;
    /// Shown while the kind is locked (may be null).
    engine::GameObject* LockIcon = nullptr;
    /// How much of the picture shows while the kind is locked.
    static constexpr float kLockedPictureAlpha = 0.4f;

    /// After Game, GizmoManager and GizmoConfig are set: the picture and the level row.
    void Initialize();
    /// Re-reads the kind's level row (after an upgrade).
    void UpdateConfigs();
    /// Title, count, price, lock and button state.
    void UpdateUI();
    /// Number of placed gizmos of the kind.
    int32_t Count() const;
    /// Cost[min(count, length - 1)]; 0 when the row has no prices.
    int32_t MergeCoinCost() const;
    /// The kind's collection record says it can be bought.
    bool IsUnlocked() const;
    /// MaxCount > 0 and that many are placed.
    bool IsLimitReached() const;
    /// Whether the kind can be bought now: unlocked, under its limit, affordable.
    bool CanBuy() const;
    /// The buy button (nothing unless CanBuy).
    void Buy();
    /// A tap on the card elsewhere: the kind's info dialog.
    void ShowInfo();
};

}  // namespace game
