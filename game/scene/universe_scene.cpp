#include "game/scene/universe_scene.h"

#include "engine/physics/physics_world.h"
#include "engine/scene.h"
#include "game/core/game.h"
#include "game/scene/mergeable_object_template.h"
#include "game/scene/physics_layers.h"
#include "game/scene/wall_template.h"
#include "game/universe/keyframe_curve.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_background.h"
#include "game/universe/universe_background_controller.h"
#include "game/universe/universe_manager.h"

namespace game {
namespace {

// Backgrounds fade in over the first quarter of their range and out over the last.
UniverseBackground& CreateBackground(engine::Transform& parent) {
    engine::GameObject& object = parent.gameObject().scene().CreateObject("UniverseBackground", &parent);
    auto& background = object.AddComponent<UniverseBackground>();
    background.FadeCurve = KeyframeCurve::Flat({{0.0f, 0.0f}, {0.25f, 1.0f}, {0.75f, 1.0f}, {1.0f, 0.0f}});
    return background;
}

}  // namespace

void UniverseScene::Build(engine::Scene& scene, engine::Transform& parent, engine::Transform& managers, Game& game,
                          bool verbose) {
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Current()) PhysicsLayers::Configure(*world);

    engine::Transform& root = scene.CreateObject("Universe", &parent).transform();
    engine::Transform& backgrounds = scene.CreateObject("Backgrounds", &root).transform();
    engine::Transform& mergeRoot = scene.CreateObject("MergeRoot", &root).transform();
    engine::GameObject& walls = scene.CreateObject("WallColliders", &root);
    engine::Transform& doodads = scene.CreateObject("DoodadRoot", &root).transform();
    const engine::Rect rect{-kWidth / 2, -kHeight / 2, kWidth, kHeight};
    WallTemplate::CreateAround(walls.transform(), rect);

    auto& controller = scene.CreateObject("UniverseBackgroundController", &managers).AddComponent<UniverseBackgroundController>();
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
}

}  // namespace game
