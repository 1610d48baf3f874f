#pragma once
// The universe fixture with a finger: pointer events in world units (the
// headless screen shows the canvas one unit a pixel, world and canvas alike),
// one frame each, and small draggables that stand in for gizmos.

#include <cstdint>

#include "engine/physics/circle_collider.h"
#include "engine/render/screen.h"
#include "engine/scene.h"
#include "game/scene/physics_layers.h"
#include "game/universe/drag_manager.h"
#include "game/universe/i_draggable.h"
#include "tests/game/universe/universe_fixture.h"

namespace universetest {

/// A draggable that records what the drag manager does with it.
struct TestDraggable : engine::Component, game::IDraggable {
    int32_t priority = 0;
    bool draggable = true;
    bool held = false;
    engine::Vec2 start;
    int starts = 0;
    int drops = 0;
    engine::Vec2 dropVelocity;

    int32_t DragPriority() const override { return priority; }
    engine::Vec2 DragPosition() const override { return transform().position(); }
    void SetDragPosition(engine::Vec2 p) override { transform().SetPosition(p); }
    bool IsDraggable() const override { return draggable; }
    bool IsBeingDragged() const override { return held; }
    void SetIsBeingDragged(bool value) override { held = value; }
    engine::Vec2 DragStartPosition() const override { return start; }
    void SetDragStartPosition(engine::Vec2 p) override { start = p; }
    engine::Vec2 DragPositionOffset() const override { return {0, 40}; }
    void OnDragStart(engine::Vec2) override { ++starts; }
    void OnDrag(engine::Vec2) override {}
    void OnDrop(engine::Vec2 v) override {
        ++drops;
        dropVelocity = v;
    }
};

class DragTest : public UniverseTest {
protected:
    game::DragManager& drag = *g.DragManager;

    void Pointer(platform::PlatformEvent::Type type, engine::Vec2 world) {
        engine::Vec2 px = engine::Screen::CanvasToScreen(world);
        platform::PlatformEvent e{type};
        e.x = px.x;
        e.y = px.y;
        hg.Host().Engine().QueueEvent(e);
        Frames(1);
    }
    void Down(engine::Vec2 at) { Pointer(platform::PlatformEvent::Type::PointerDown, at); }
    void Move(engine::Vec2 to) { Pointer(platform::PlatformEvent::Type::PointerMove, to); }
    void Up(engine::Vec2 at) { Pointer(platform::PlatformEvent::Type::PointerUp, at); }

    /// A draggable of `priority` with a circle of radius 30 at `at` (world),
    /// on a layer that pushes no object about (touch queries see every layer).
    TestDraggable& Handle(engine::Vec2 at, int32_t priority) {
        engine::GameObject& o = g.gameObject().scene().CreateObject("Handle");
        o.layer = game::PhysicsLayers::UI;
        o.transform().SetPosition(at);
        o.AddComponent<engine::CircleCollider>().SetRadius(30);
        auto& handle = o.AddComponent<TestDraggable>();
        handle.priority = priority;
        return handle;
    }

    int Dragged() const { return g.PlayerData->Stats.ObjectsDragged; }
};

}  // namespace universetest
