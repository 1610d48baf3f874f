#pragma once

#include <vector>

#include "engine/math.h"
#include "game/core/base_manager.h"

namespace engine {
class Camera;
}

namespace game {

class IdleIncomeDialog;
class IDraggable;

/// The UI root: the HUD, and the way to every dialog.
class UIManager : public BaseManager {
public:
    game::IdleIncomeDialog* IdleIncomeDialog = nullptr;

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

private:
    /// The UI elements hit at the touch and on a ring of `radius` around it.
    std::vector<engine::GameObject*> UIObjectsUnderTouchPosition(float radius) const;

    bool isDraggingObject = false;
};

}  // namespace game
