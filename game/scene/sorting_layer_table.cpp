/*
 * Hands the engine the game's layer names back to front, its default layer sitting between the
 * backgrounds and the walls.
 */
#include "game/scene/sorting_layer_table.h"

#include "engine/render/sorting_layers.h"

namespace game {

void SortingLayerTable::Configure() {
    engine::SortingLayers::Set({Background, engine::SortingLayers::kDefault, Walls, GizmoFloor,
                                ObjectTrails, ObjectSprites, ObjectSpritesForming, Gizmos, Doodads,
                                UI, Flash});
}

}  // namespace game
