/*
 * Moves an object and its whole subtree to the engine layer that the current physics world finds
 * under the enum value's name; without a world, nothing changes.
 */
#include "game/universe/game_layer.h"

#include "engine/object.h"
#include "engine/physics/physics_world.h"

namespace game {
namespace {

void SetLayer(engine::GameObject& object, int layer) {
    object.layer = layer;
    for (engine::Transform* child : object.transform().children()) SetLayer(child->gameObject(), layer);
}

}  // namespace

void SetLayerRecursively(engine::GameObject& object, GameLayer layer) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (world == nullptr) return;
    int number = world->NameToLayer(EnumName(layer));
    if (number >= 0) SetLayer(object, number);
}

}  // namespace game
