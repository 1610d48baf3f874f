/*
 * Encloses a rectangle with four box colliders and draws an additive glow strip along each inner
 * edge. CreateAround works out the placements, has Create make each wall, then passes the walls to
 * AddRim, which hangs the strip under its wall as a child. The colliders lie outside the rectangle
 * and the strips inside it, so objects bounce exactly where the glow starts.
 */
#include "game/scene/wall_template.h"

#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "game/scene/physics_layers.h"
#include "game/scene/sorting_layer_table.h"
#include "game/universe/wall.h"

namespace game {
namespace {

// The rim along the universe's edge at `edge` (in the wall's parent's units),
// the glow rising toward `inward`, a unit vector along an axis.
void AddRim(Wall& wall, const engine::Sprite& sprite, engine::Vec2 edge, engine::Vec2 inward,
            float length) {
    engine::Transform& wallTransform = wall.transform();
    engine::GameObject& rim = wall.gameObject().scene().CreateObject("Rim", &wallTransform);
    rim.layer = wall.gameObject().layer;
    const float depth = WallTemplate::kRimDepth;
    // The rim is a child of the wall, so the wall's own position is subtracted. For a top edge at
    // y 750 the wall's centre is at 850 and the strip's at 750 - 20 = 730, which gives a local y
    // of -120.
    rim.transform().SetLocalPosition(edge + inward * (depth / 2) - wallTransform.localPosition());
    // The sprite's up (its glow) turned to face into the universe.
    float degrees = inward.y > 0.5f    ? 0.0f
                    : inward.y < -0.5f ? 180.0f
                    : inward.x > 0     ? -90.0f
                                       : 90.0f;
    rim.transform().SetLocalRotation(degrees);
    const engine::Vec2 size = sprite.WorldSize();
    // Scale applies before the rotation, so x is the length along the edge for the side walls too.
    rim.transform().SetLocalScale(engine::Vec2{length / size.x, depth / size.y});
    auto& renderer = rim.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = &sprite;
    renderer.color = WallTemplate::kRimColor;
    renderer.blend = platform::BlendMode::Additive;
    renderer.SetSortingLayerName(SortingLayerTable::Walls);
}

}  // namespace

Wall& WallTemplate::Create(engine::Transform& parent, const std::string& name, engine::Vec2 center,
                           engine::Vec2 size) {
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

void WallTemplate::CreateAround(engine::Transform& parent, const engine::Rect& rect,
                                const engine::Sprite* rimSprite) {
    const float t = kThickness;
    const engine::Vec2 c = rect.Center();
    const float w = rect.width;
    const float h = rect.height;
    // Top and bottom are wider by one thickness at each end, which closes the corners while the
    // side walls stay as tall as the rectangle. A width of 1080 gives 1080 + 2 * 200 = 1480.
    Wall& top = Create(parent, "TopCollider", {c.x, rect.yMax() + t / 2}, {w + 2 * t, t});
    Wall& bottom = Create(parent, "BottomCollider", {c.x, rect.yMin() - t / 2}, {w + 2 * t, t});
    Wall& left = Create(parent, "LeftCollider", {rect.xMin() - t / 2, c.y}, {t, h});
    Wall& right = Create(parent, "RightCollider", {rect.xMax() + t / 2, c.y}, {t, h});
    if (rimSprite == nullptr) return;
    AddRim(top, *rimSprite, {c.x, rect.yMax()}, {0, -1}, w);
    AddRim(bottom, *rimSprite, {c.x, rect.yMin()}, {0, 1}, w);
    AddRim(left, *rimSprite, {rect.xMin(), c.y}, {1, 0}, h);
    AddRim(right, *rimSprite, {rect.xMax(), c.y}, {-1, 0}, h);
}

}  // namespace game
