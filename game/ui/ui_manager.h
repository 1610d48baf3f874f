#pragma once

#include <vector>

#include "engine/math.h"
#include "game/core/base_manager.h"

namespace engine {
class Camera;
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
class IDraggable;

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

    /// Every start and resume, after the base resume: the purchase-count button.
    void Resume() override;
    /// The buy-multiplier button shows once the player has prestiged.
    void UpdatePurchaseCountUI();


    // ------------------------------------------------------------ touch (ui_manager_touch.cpp)

    /// The camera touches are read through; null: the main camera, or the
    /// canvas view when there is none.
    engine::Camera* UICamera = nullptr;
    /// The first touch's position, world units.
    engine::Vec2 GetTouchPosition() const;
    /// The first component of type T on a UI element within `radius` (canvas
    /// units) of the touch, or on one of its parents; the topmost element
    /// under the touch is asked first. Null when there is none.
    template <class T>
    T* GetUIComponentUnderTouchPosition(float radius) const {
        for (engine::GameObject* hit : UIObjectsUnderTouchPosition(radius))
            if (T* component = hit->GetComponentInParent<T>()) return component;
        return nullptr;
    }
    /// Among the draggables with a collider overlapping the circle of
    /// `radius` (world units) at the touch, the one with the highest
    /// DragPriority (the first found wins a tie); null when there is none.
    IDraggable* GetDraggableObjectUnderTouchPosition(float radius) const;

    /// Whether the player holds an object or a gizmo (income measured
    /// meanwhile is not idle income).
    bool IsDraggingObject() const { return isDraggingObject; }
    void SetIsDraggingObject(bool value) { isDraggingObject = value; }

protected:
    /// Cold-boots the dialogs.
    void ColdBoot() override;

private:
    /// The UI elements hit at the touch and on a ring of `radius` around it.
    std::vector<engine::GameObject*> UIObjectsUnderTouchPosition(float radius) const;

    bool isDraggingObject = false;
};

}  // namespace game
