#include "game/scene/wall_template.h"

#include "engine/physics/box_collider.h"
#include "engine/scene.h"
#include "game/scene/physics_layers.h"
#include "game/universe/wall.h"

namespace game {

Wall& WallTemplate::Create(engine::Transform& parent, const std::string& name, engine::Vec2 center, engine::Vec2 size) {
    engine::GameObject& object = parent.gameObject().scene().CreateObject(name, &parent);
    object.layer = PhysicsLayers::Walls;
    object.transform().SetLocalPosition(center);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetBounciness(kBounciness);
    box.SetFriction(0);
    Wall& wall = object.AddComponent<Wall>();
    wall.Collider = &box;
    return wall;
}

void WallTemplate::CreateAround(engine::Transform& parent, const engine::Rect& rect) {
    const float t = kThickness;
    const engine::Vec2 c = rect.Center();
    const float w = rect.width;
    const float h = rect.height;
    Create(parent, "TopCollider", {c.x, rect.yMax() + t / 2}, {w + 2 * t, t});
    Create(parent, "BottomCollider", {c.x, rect.yMin() - t / 2}, {w + 2 * t, t});
    Create(parent, "LeftCollider", {rect.xMin() - t / 2, c.y}, {t, h});
    Create(parent, "RightCollider", {rect.xMax() + t / 2, c.y}, {t, h});
}

}  // namespace game
