#include "game/universe/drag_manager.h"

#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/ui_manager.h"
#include "game/universe/i_draggable.h"
#include "game/universe/touch_manager.h"

namespace game {

IDraggable* DragManager::DragTarget() const {
    return dragTargetLife.Get() != nullptr ? dragTarget : nullptr;
}

engine::Vec2 DragManager::DragVector() const {
    IDraggable* target = DragTarget();
    return target != nullptr ? target->DragPosition() - lastDragPosition : engine::Vec2{};
}

engine::Vec2 DragManager::HeldPosition() const {
    IDraggable* target = DragTarget();
    engine::Vec2 finger = game->UIManager->GetTouchPosition();
    return target != nullptr ? finger + target->DragPositionOffset() : finger;
}

engine::Vec2 DragManager::DisplacementVector() const {
    IDraggable* target = DragTarget();
    return target != nullptr ? target->DragPosition() - target->DragStartPosition()
                             : engine::Vec2{};
}

void DragManager::SetLastDragPosition(engine::Vec2 position) {
    lastDragPosition = position;
    lastDragPositionTime = engine::Time::realtimeSinceStartupAsDouble();
}

void DragManager::Update() {
    ForgetLostTarget();
    if (IDraggable* target = DragTarget(); target != nullptr && dragTargetLife->IsDestroying()) {
        // Removed while held, still here until the frame ends: let it go
        // properly, so that it leaves the HUD's dragging mode behind it.
        Drop();
        return;
    }
    if (game->TouchManager->IsTouchDown())
        ProcessTouch();
    else if (DragTarget() != nullptr)
        Drop();
    else
        dragCanceled = false;
}

void DragManager::ForgetLostTarget() {
    if (dragTarget == nullptr || DragTarget() != nullptr) return;
    // Destroyed while held, and already gone: there is nothing to drop.
    dragTarget = nullptr;
    dragTargetLife.Reset();
    game->UIManager->SetIsDraggingObject(false);
}

void DragManager::ProcessTouch() {
    if (IDraggable* target = DragTarget()) {
        if (target->IsDraggable()) {
            Drag();
        } else {
            // It began to merge: it goes at once, and this touch is spent.
            dragCanceled = true;
            Drop();
        }
        return;
    }
    TryPickUp();
}

bool DragManager::TryPickUp() {
    UIManager& ui = *game->UIManager;
    if (ui.GetUIComponentUnderTouchPosition<engine::ui::Button>(kButtonRadius) != nullptr) {
        // A touch that began on a button belongs to the button for good,
        // even if it slides off it onto an object.
        if (game->TouchManager->IsTouchStarted()) dragCanceled = true;
        return false;
    }
    IDraggable* target = ui.GetDraggableObjectUnderTouchPosition(kPickRadius);
    if (target == nullptr || dragCanceled || !target->IsDraggable()) return false;
    auto* life = dynamic_cast<engine::Object*>(target);
    if (life == nullptr) return false;  // only scene components can be held

    dragTarget = target;
    dragTargetLife = life;
    target->SetDragStartPosition(target->DragPosition());
    target->SetIsBeingDragged(true);
    SetLastDragPosition(target->DragPosition());
    lastDragVelocity = {};
    ui.SetIsDraggingObject(true);
    target->OnDragStart(target->DragPosition());
    if (Verbose) engine::Log::Info("Drag started");
    return true;
}

void DragManager::Drag() {
    IDraggable& target = *dragTarget;
    target.SetDragPosition(HeldPosition());
    float elapsed =
        static_cast<float>(engine::Time::realtimeSinceStartupAsDouble() - lastDragPositionTime);
    // Two samples in one instant say nothing about speed: keep the last one.
    if (elapsed > 0) lastDragVelocity = (target.DragPosition() - lastDragPosition) / elapsed;
    target.OnDrag(lastDragVelocity);
    if (DragVector().SqrLength() > kTrailThresholdSquared)
        SetLastDragPosition(
            engine::Vec2::Lerp(lastDragPosition, target.DragPosition(), kTrailFollow));
}

void DragManager::Drop() {
    IDraggable& target = *dragTarget;
    game->PlayerData->Stats.ObjectsDragged += 1;
    target.OnDrop(lastDragVelocity);
    target.SetIsBeingDragged(false);
    dragTarget = nullptr;
    dragTargetLife.Reset();
    game->UIManager->SetIsDraggingObject(false);
    if (Verbose) engine::Log::Info("Drag ended");
}

}  // namespace game
