#include "game/scene/obstacle_set_templates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "game/obstacles/acceleration_field.h"
#include "game/obstacles/dead_zone.h"
#include "game/obstacles/obstacle_set.h"
#include "game/obstacles/rotator.h"
#include "game/obstacles/translator.h"
#include "game/scene/physics_layers.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

// The universe's edges, universe units.
constexpr float kLeft = -540;
constexpr float kRight = 540;
constexpr float kBottom = -750;

constexpr Color Tint(int r, int g, int b, float a = 1) {
    return Color(static_cast<float>(r) / 255, static_cast<float>(g) / 255,
                 static_cast<float>(b) / 255, a);
}

// Drawing order within the obstacles: zones under bars, axles on top.
constexpr int kZoneOrder = -2;
constexpr int kZoneEdgeOrder = -1;
constexpr int kCapOrder = 0;
// Width of a zone's edge, universe units.
constexpr float kZoneEdge = 6;
constexpr int kBarOrder = 1;  // over the inner half of its caps
constexpr int kHubOrder = 2;

engine::GameObject& Part(engine::Transform& parent, const std::string& name, Vec2 position,
                         float angle = 0) {
    engine::GameObject& part = parent.gameObject().scene().CreateObject(name, &parent);
    part.layer = PhysicsLayers::Default;
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalRotation(angle);
    return part;
}

// A set is built inactive and woken whole, as a copied template would be:
// its parts read their configured values (a translator its offset) when they wake.
ObstacleSet& NewSet(engine::Transform& parent, const std::string& name) {
    engine::GameObject& root = Part(parent, name, {0, 0});
    root.SetActive(false);
    return root.AddComponent<ObstacleSet>();
}

ObstacleSet& Wake(ObstacleSet& set) {
    set.gameObject().SetActive(true);
    return set;
}

// A picture of `size` universe units on a child of its own, so that its
// scale leaves the part's colliders alone.
engine::SpriteRenderer& Picture(engine::Transform& parent, const char* sprite, Vec2 position,
                                Vec2 size, Color color, int order, float angle = 0) {
    engine::GameObject& object = Part(parent, sprite, position, angle);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::SpriteRegistry::Global().Find(sprite);
    if (renderer.sprite != nullptr) {
        Vec2 native = renderer.sprite->WorldSize();
        object.transform().SetLocalScale(Vec2{size.x / native.x, size.y / native.y});
    }
    renderer.color = color;
    renderer.sortingOrder = order;
    return renderer;
}

// A solid bar with round ends, `length` from end to end, turned by `angle`
// degrees: a box between two circles, so objects glance off the ends.
engine::GameObject& Bar(engine::Transform& parent, Vec2 center, float length, float angle,
                        Color tint) {
    const float t = ObstacleSetTemplates::kBarThickness;
    const float straight = std::max(length - t, 0.0f);
    engine::GameObject& bar = Part(parent, "Bar", center, angle);
    auto& box = bar.AddComponent<engine::BoxCollider>();
    box.SetSize({straight, t});
    box.SetFriction(0);
    for (float end : {-straight / 2, straight / 2}) {
        auto& cap = bar.AddComponent<engine::CircleCollider>();
        cap.SetRadius(t / 2);
        cap.SetOffset({end, 0});
        cap.SetFriction(0);
    }
    Picture(bar.transform(), "obstacle-bar", {0, 0}, {straight, t}, tint, kBarOrder);
    for (float end : {-straight / 2, straight / 2})
        Picture(bar.transform(), "obstacle-cap", {end, 0}, {t, t}, tint, kCapOrder);
    return bar;
}

// A trigger area of `size`, drawn as a tinted glass pane with a bright edge.
engine::GameObject& Zone(engine::Transform& parent, const std::string& name, Vec2 center, Vec2 size,
                         Color tint) {
    engine::GameObject& zone = Part(parent, name, center);
    auto& area = zone.AddComponent<engine::BoxCollider>();
    area.SetSize(size);
    area.SetTrigger(true);
    Picture(zone.transform(), "obstacle-fill", {0, 0}, size, tint.WithAlpha(0.14f), kZoneOrder);
    // The edge is four strips of the fill (sprites, so that the zoom's sprite
    // fade takes them too), the long sides over the corners.
    const Vec2 h = size * 0.5f;
    const float e = kZoneEdge;
    const Color edge = tint.WithAlpha(0.65f);
    for (float y : {-h.y, h.y})
        Picture(zone.transform(), "obstacle-fill", {0, y}, {size.x + e, e}, edge, kZoneEdgeOrder);
    for (float x : {-h.x, h.x})
        Picture(zone.transform(), "obstacle-fill", {x, 0}, {e, size.y - e}, edge, kZoneEdgeOrder);
    return zone;
}

}  // namespace

ObstacleSet& ObstacleSetTemplates::OpenUniverse(engine::Transform& parent) {
    return Wake(NewSet(parent, "OpenUniverse"));
}

ObstacleSet& ObstacleSetTemplates::Lanes(engine::Transform& parent) {
    ObstacleSet& set = NewSet(parent, "Lanes");
    engine::Transform& root = set.transform();
    const Color tint = Tint(120, 205, 255);
    // Lanes 136 wide along the side walls, standing on the floor and rising
    // well above the open store: an object inside bounces between bar and
    // wall several times a second.
    const float laneTop = 150;
    const float length = laneTop - kBottom;
    for (float x : {-390.0f, 390.0f}) Bar(root, {x, kBottom + length / 2}, length, 90, tint);
    // A roof over the middle that sends what comes down toward the lanes.
    const Vec2 apex{0, 60};
    const Vec2 foot{230, -50};
    const Vec2 half = foot - apex;
    const float angle = std::atan2(half.y, half.x) * engine::kRad2Deg;
    Bar(root, apex + half * 0.5f, half.Length() + kBarThickness, angle, tint);
    Bar(root, Vec2{-apex.x - half.x * 0.5f, apex.y + half.y * 0.5f}, half.Length() + kBarThickness,
        180 - angle, tint);
    return Wake(set);
}

ObstacleSet& ObstacleSetTemplates::SlowPool(engine::Transform& parent) {
    ObstacleSet& set = NewSet(parent, "SlowPool");
    const Color tint = Tint(170, 120, 255);
    const Vec2 size{640, 400};
    engine::GameObject& pool = Zone(set.transform(), "DeadZone", {0, -170}, size, tint);
    pool.AddComponent<DeadZone>();
    const Vec2 swirls[] = {{-200, 40}, {0, -60}, {200, 50}};
    for (Vec2 at : swirls)
        Picture(pool.transform(), "obstacle-eddy", at, {130, 130}, tint.WithAlpha(0.4f),
                kZoneOrder);
    return Wake(set);
}

ObstacleSet& ObstacleSetTemplates::RotatingCross(engine::Transform& parent) {
    ObstacleSet& set = NewSet(parent, "RotatingCross");
    const Color tint = Tint(255, 175, 95);
    engine::GameObject& cross = Part(set.transform(), "Cross", {0, 20});
    cross.AddComponent<Rotator>().RotationSpeed = 20;
    const float arms = 660;
    Bar(cross.transform(), {0, 0}, arms, 0, tint);
    Bar(cross.transform(), {0, 0}, arms, 90, tint);
    Picture(cross.transform(), "obstacle-hub", {0, 0}, {96, 96}, tint, kHubOrder);
    return Wake(set);
}

ObstacleSet& ObstacleSetTemplates::Updraft(engine::Transform& parent) {
    ObstacleSet& set = NewSet(parent, "Updraft");
    const Color tint = Tint(90, 235, 200);
    // From the floor to a third of the way down from the top.
    const Vec2 size{340, 1000};
    engine::GameObject& column =
        Zone(set.transform(), "AccelerationField", {0, kBottom + size.y / 2}, size, tint);
    column.AddComponent<AccelerationField>().Strength = 0.75f;
    for (int row = 0; row < 7; ++row)
        for (float x : {-85.0f, 85.0f}) {
            float y = -size.y / 2 + 90 + row * 145.0f;
            Picture(column.transform(), "obstacle-chevron", {x, y}, {80, 80}, tint.WithAlpha(0.55f),
                    kZoneOrder);
        }
    return Wake(set);
}

ObstacleSet& ObstacleSetTemplates::SlidingGate(engine::Transform& parent) {
    ObstacleSet& set = NewSet(parent, "SlidingGate");
    engine::Transform& root = set.transform();
    const Color tint = Tint(210, 235, 110);
    const float y = -120;
    // Two shelves from the side walls leave an opening of 580 in the middle.
    const float opening = 290;
    const float shelf = kRight - opening;
    Bar(root, {kLeft + shelf / 2, y}, shelf, 0, tint);
    Bar(root, {kRight - shelf / 2, y}, shelf, 0, tint);
    // The door's rail, so the gap it leaves reads as one that will move.
    Picture(root, "obstacle-fill", {0, y}, {2 * opening, 4}, tint.WithAlpha(0.3f), kZoneEdgeOrder);
    // The door (300 long) slides across the opening, leaving 10 to 270 free
    // on either side: one side open while the other closes.
    engine::GameObject& door = Part(root, "Door", {-130, y});
    auto& slide = door.AddComponent<Translator>();
    slide.Duration = 16;
    slide.PositionOffset = {260, 0};
    slide.Behavior = TranslatorType::PingPong;
    Bar(door.transform(), {0, 0}, 300, 0, Tint(255, 250, 200));
    return Wake(set);
}

std::vector<ObstacleManager::ObstacleSetTemplate> ObstacleSetTemplates::All() {
    return {OpenUniverse, Lanes, SlowPool, RotatingCross, Updraft, SlidingGate};
}

void ObstacleSetTemplates::Wire(engine::Transform& universeRoot, ObstacleManager& manager) {
    manager.ObstacleRoot =
        &universeRoot.gameObject().scene().CreateObject("ObstacleRoot", &universeRoot).transform();
    manager.ObstacleSetTemplates = All();
}

}  // namespace game
