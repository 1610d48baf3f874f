// The UI manager's answers to "what is under the finger".

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "game/core/game.h"
#include "game/ui/base_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/i_draggable.h"
#include "game/universe/touch_manager.h"

namespace game {
namespace {

// Points on the ring around the touch that are asked besides its centre:
// enough that no button of a finger's width slips between them.
constexpr int kRingPoints = 8;

}  // namespace

engine::Vec2 UIManager::GetTouchPosition() const {
    const engine::Camera* camera = UICamera != nullptr ? UICamera : engine::Camera::main();
    return engine::Camera::ViewOf(camera).FromScreen(game->TouchManager->GetTouchPosition());
}

std::vector<engine::GameObject*> UIManager::UIObjectsUnderTouchPosition(float radius) const {
    std::vector<engine::GameObject*> hits;
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (events == nullptr) return hits;
    const engine::Vec2 center =
        engine::Screen::ScreenToCanvas(game->TouchManager->GetTouchPosition());
    auto ask = [&](engine::Vec2 point) {
        engine::GameObject* hit = events->RaycastObject(point);
        if (hit != nullptr && std::find(hits.begin(), hits.end(), hit) == hits.end())
            hits.push_back(hit);
    };
    ask(center);
    if (radius > 0)
        for (int i = 0; i < kRingPoints; ++i) {
            float angle = 2 * engine::kPi * static_cast<float>(i) / kRingPoints;
            ask(center + engine::Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    return hits;
}

IDraggable* UIManager::GetDraggableObjectUnderTouchPosition(float radius) const {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (world == nullptr) return nullptr;
    // An open dialog covers the universe, its darkened background included:
    // what lies behind it is out of the finger's reach.
    if (GetUIComponentUnderTouchPosition<BaseDialog>(0) != nullptr) return nullptr;
    std::vector<engine::Collider*> colliders;
    world->OverlapCircleAll(GetTouchPosition(), radius, colliders);
    IDraggable* best = nullptr;
    for (const engine::Collider* collider : colliders) {
        for (const auto& component : collider->gameObject().components()) {
            // Something on its way out is not picked up.
            if (component->IsDestroying()) continue;
            auto* draggable = dynamic_cast<IDraggable*>(component.get());
            if (draggable == nullptr) continue;
            // What cannot be picked up (a forming object, a gizmo's picture
            // in a card) never hides what can, beneath it.
            if (!draggable->IsDraggable()) break;
            if (best == nullptr || draggable->DragPriority() > best->DragPriority())
                best = draggable;
            break;
        }
    }
    return best;
}

}  // namespace game
