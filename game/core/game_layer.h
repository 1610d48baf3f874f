#pragma once
// The engine layers and sprite sorting layers the game puts its objects on,
// looked up by name.

#include <cstdint>

#include "game/util/enum_traits.h"

namespace game {

/// Engine layers: physics and touch filter by them.
#define MV_GAME_LAYERS(X)    \
    X(UI, 0)                 \
    X(Objects, 1)            \
    X(ObjectsAutoMerging, 2) \
    X(ObjectsForming, 3)     \
    X(GizmoProjectiles, 4)
MV_DESCRIBED_ENUM(GameLayer, int32_t, MV_GAME_LAYERS);

/// Sorting layers of sprites (drawing order between groups of sprites).
#define MV_SPRITE_SORTING_LAYERS(X) X(ObjectSprites, 0) X(ObjectSpritesForming, 1)
MV_DESCRIBED_ENUM(SpriteSortingLayer, int32_t, MV_SPRITE_SORTING_LAYERS);

/// The engine layer number named like `layer`. The engine's layer table
/// lists the game's layers first, in this order, so the number is the value.
constexpr int LayerOf(GameLayer layer) {
    return static_cast<int>(layer);
}

}  // namespace game
