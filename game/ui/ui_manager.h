#pragma once

#include "game/core/base_manager.h"

namespace engine {
class GameObject;
class Transform;
}
namespace engine::ui {
class Canvas;
class RectTransform;
class Text;
}

namespace game {

class IdleIncomeDialog;
class ObjectInfoDialog;

/// The UI root: the HUD, and the way to every dialog.
class UIManager : public BaseManager {
public:
    game::IdleIncomeDialog* IdleIncomeDialog = nullptr;
    game::ObjectInfoDialog* ObjectInfoDialog = nullptr;

    /// The HUD canvas and its root (set with the scene; null in a scene without UI).
    engine::ui::Canvas* GameCanvas = nullptr;
    engine::ui::RectTransform* UICanvasRoot = nullptr;
    /// Parent of short-lived UI effects (flying labels).
    engine::Transform* DoodadRoot = nullptr;
    /// The realtime income rate, "12.3k/s".
    engine::ui::Text* IncomeRateText = nullptr;
    /// The buy-multiplier button and its label ("1x", "5x", "Max").
    engine::GameObject* PurchaseCountButton = nullptr;
    engine::ui::Text* PurchaseCountButtonText = nullptr;
    /// The Gem amount on the HUD: unlock bonuses fly to it (null: to the top right corner).
    engine::ui::Text* GemsDisplay = nullptr;
    /// The lower pane of the object store.
    engine::ui::RectTransform* ObjectStoreUI = nullptr;

    /// Set while the player holds a mergeable object (the drag code sets it):
    /// income earned meanwhile is not idle income.
    bool IsDraggingObject = false;

    /// Every start and resume, after the base resume: the purchase-count button.
    void Resume() override;
    /// The buy-multiplier button shows once the player has prestiged.
    void UpdatePurchaseCountUI();

protected:
    /// Cold-boots the dialogs.
    void ColdBoot() override;
};

}  // namespace game
