#include "game/scene/universe_scene.h"

#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/scene/contact_gizmo_templates.h"
#include "game/scene/mergeable_object_template.h"
#include "game/scene/physics_layers.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sorting_layer_table.h"
#include "game/scene/universe_effect_templates.h"
#include "game/scene/wall_template.h"
#include "game/universe/glue_renderer.h"
#include "game/universe/keyframe_curve.h"
#include "game/universe/merge_indicator_line_renderer.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_background.h"
#include "game/universe/universe_background_controller.h"
#include "game/universe/universe_background_renderer.h"
#include "game/universe/universe_floor.h"
#include "game/universe/universe_manager.h"
#include "game/universe/universe_visual_effects.h"

namespace game {
namespace {

// A background is clear at the very start of its range (the zoom into that
// kind ends there) and fully in before the next whole kind, so the zoom after
// that one fades it in over the picture before it. It stays opaque to the end
// of its range: the next picture draws over it, so the one below never shows
// half faded into the dark.
UniverseBackground& CreateBackground(engine::Transform& parent) {
    engine::GameObject& object =
        parent.gameObject().scene().CreateObject("UniverseBackground", &parent);
    auto& background = object.AddComponent<UniverseBackground>();
    background.FadeCurve = KeyframeCurve::Flat({{0.0f, 0.0f}, {0.08f, 1.0f}, {1.0f, 1.0f}});
    auto& renderer = object.AddComponent<UniverseBackgroundRenderer>();
    renderer.background = &background;
    renderer.coverSize = {UniverseScene::kWidth, UniverseScene::kHeight};
    renderer.SetSortingLayerName(SortingLayerTable::Background);
    return background;
}

UniverseVisualEffects& BuildEffects(engine::Scene& scene, Game& game,
                                    engine::Transform& universeRoot, engine::Transform& doodads) {
    auto& effects =
        scene.CreateObject("UniverseEffects", &universeRoot).AddComponent<UniverseVisualEffects>();
    effects.Universe = game.UniverseManager;
    effects.DoodadRoot = &doodads;
    effects.PopupRoot = &UniverseEffectTemplates::CreatePopupCanvas(
        scene, doodads, UniverseScene::kWidth, UniverseScene::kHeight);
    effects.PopupBounds = {-UniverseScene::kWidth / 2, -UniverseScene::kHeight / 2,
                           UniverseScene::kWidth, UniverseScene::kHeight};
    effects.Flash = &UniverseEffectTemplates::CreateScreenFlash(scene);
    effects.EnergyTextTemplate = UniverseEffectTemplates::EnergyText();
    effects.MergeCoinTextTemplate = UniverseEffectTemplates::MergeCoinText();
    effects.HintTextTemplate = UniverseEffectTemplates::HintText();
    effects.WallHitTemplate = UniverseEffectTemplates::WallHit();
    effects.MergeEffectTemplate = UniverseEffectTemplates::MergeEffect();
    effects.DressCreateEffect = UniverseEffectTemplates::DressCreateEffect;
    effects.SetSpriteGroupRoot(SpriteGroup::Doodads, &doodads);
    if (game.UniverseManager->WallColliders != nullptr)
        effects.SetSpriteGroupRoot(SpriteGroup::Walls,
                                   &game.UniverseManager->WallColliders->transform());
    return effects;
}

// The placement frame: a rounded outline around the area gizmos may be put
// in, shown while one is held.
engine::GameObject& CreateGizmoBoundsFrame(engine::Transform& parent, const engine::Rect& area) {
    constexpr float kRadius = 36;
    constexpr int kCornerSteps = 8;
    engine::GameObject& frame =
        parent.gameObject().scene().CreateObject("GizmoBoundsImage", &parent);
    auto& line = frame.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.loop = true;
    line.startWidth = line.endWidth = 5;
    line.startColor = line.endColor = engine::Color(1, 1, 1, 0.45f);
    line.SetSortingLayerName(SortingLayerTable::Gizmos);
    const engine::Vec2 corners[] = {{area.xMax() - kRadius, area.yMax() - kRadius},
                                    {area.xMin() + kRadius, area.yMax() - kRadius},
                                    {area.xMin() + kRadius, area.yMin() + kRadius},
                                    {area.xMax() - kRadius, area.yMin() + kRadius}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= kCornerSteps; ++i) {
            const float a =
                (static_cast<float>(c) + static_cast<float>(i) / kCornerSteps) * engine::kPi / 2;
            line.AddPosition(corners[c] + engine::Vec2{std::cos(a), std::sin(a)} * kRadius);
        }
    frame.SetActive(false);
    return frame;
}

void WireGizmos(engine::Scene& scene, engine::Transform& universeRoot, Game& game,
                UniverseVisualEffects& effects) {
    GizmoManager* gizmos = game.GizmoManager;
    if (gizmos == nullptr) return;
    // Both parents sit at the merge root's place and scale, so a gizmo's
    // local position is in the objects' units; which is drawn under or over
    // the objects is the kinds' sorting layers (GizmoFloor, Gizmos).
    engine::Transform& all = scene.CreateObject("Gizmos", &universeRoot).transform();
    gizmos->GizmoFloor = &scene.CreateObject("GizmoFloor", &all).transform();
    gizmos->GizmoRoot = &scene.CreateObject("GizmoRoot", &all).transform();
    gizmos->GizmoBoundsImage = &CreateGizmoBoundsFrame(all, gizmos->GizmoBoundsRect);
    gizmos->AppearEffectTemplate = UniverseEffectTemplates::GizmoAppearEffect;
    gizmos->AppearEffectLifetime = UniverseEffectTemplates::kGizmoAppearLifetime;
    effects.SetSpriteGroupRoot(SpriteGroup::Gizmos, &all);
    // The kinds' templates, one Install per family of kinds.
    ContactGizmoTemplates::Install(*gizmos);
}

}  // namespace

UniverseVisualEffects& UniverseScene::Build(engine::Scene& scene, engine::Transform& parent,
                                            engine::Transform& managers, Game& game, bool verbose) {
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Current())
        PhysicsLayers::Configure(*world);
    SortingLayerTable::Configure();
    // The world camera at the origin shows world units as canvas units.
    scene.CreateObject("Main Camera", &parent).AddComponent<engine::Camera>();

    engine::Transform& root = scene.CreateObject("Universe", &parent).transform();
    engine::Transform& backgrounds = scene.CreateObject("Backgrounds", &root).transform();
    engine::Transform& mergeRoot = scene.CreateObject("MergeRoot", &root).transform();
    engine::GameObject& walls = scene.CreateObject("WallColliders", &root);
    engine::Transform& doodads = scene.CreateObject("DoodadRoot", &root).transform();
    const engine::Rect rect{-kWidth / 2, -kHeight / 2, kWidth, kHeight};
    WallTemplate::CreateAround(walls.transform(), rect, SceneSprite("fx-wall-rim"));

    auto& controller = scene.CreateObject("UniverseBackgroundController", &managers)
                           .AddComponent<UniverseBackgroundController>();
    controller.game = &game;
    controller.Verbose = verbose;
    controller.BackgroundRoot = &backgrounds;
    controller.BackgroundTemplate = CreateBackground;

    UniverseManager& universe = *game.UniverseManager;
    universe.UniverseRoot = &root;
    universe.GizmoDragArea = &root;
    universe.DoodadRoot = &doodads;
    universe.WallColliders = &walls;
    universe.UniverseBackgroundController = &controller;

    MergeableObjectManager& objects = *game.MergeableObjectManager;
    objects.MergeRoot = &mergeRoot;
    objects.mergeRootRect = rect;
    objects.ObjectTemplate = MergeableObjectTemplate::Create;

    // The floor follows a cover the HUD gives it (the open store).
    auto& floor = walls.AddComponent<UniverseFloor>();
    floor.Objects = &objects;
    floor.BottomWall = walls.transform().Find("BottomCollider");
    floor.WallThickness = WallTemplate::kThickness;
    floor.Universe = rect;
    universe.Floor = &floor;

    // Under the objects: the glow of glued groups and the lines to merge partners.
    auto& glue = mergeRoot.gameObject().AddComponent<GlueRenderer>();
    glue.manager = &objects;
    glue.glowSprite = SceneSprite("ui-glow");
    glue.SetSortingLayerName(SortingLayerTable::ObjectTrails);
    glue.sortingOrder = 1;
    auto& lines = scene.CreateObject("MergeIndicatorLines", &mergeRoot)
                      .AddComponent<MergeIndicatorLineRenderer>();
    lines.manager = &objects;
    lines.SetSortingLayerName(SortingLayerTable::ObjectTrails);
    lines.sortingOrder = 2;

    UniverseVisualEffects& effects = BuildEffects(scene, game, root, doodads);
    WireGizmos(scene, root, game, effects);
    return effects;
}

}  // namespace game
