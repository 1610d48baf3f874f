#pragma once

#include <string_view>

#include "game/core/game_layer.h"

namespace game {

/// The game's sorting layers, back to front: the backgrounds, then the
/// universe (walls, floor gizmos, trails and glue under the objects, forming
/// objects over the others, gizmos over those, popups and effects over them all), the HUD and
/// dialogs, and the screen flash over everything.
struct SortingLayerTable {
    static constexpr const char* Background = "Background";
    static constexpr const char* Walls = "Walls";
    /// Gizmos that lie under the objects (speed pads, slides).
    static constexpr const char* GizmoFloor = "GizmoFloor";
    /// Trails, glue and the merge indicator lines: under every object.
    static constexpr const char* ObjectTrails = "ObjectTrails";
    static constexpr const char* ObjectSprites = "ObjectSprites";
    static constexpr const char* ObjectSpritesForming = "ObjectSpritesForming";
    /// Gizmos that stand over the objects, their projectiles and the placement frame.
    static constexpr const char* Gizmos = "Gizmos";
    /// Popups, glows and bursts under the doodad root.
    static constexpr const char* Doodads = "Doodads";
    static constexpr const char* UI = "UI";
    static constexpr const char* Flash = "Flash";

    /// Sets the engine's sorting layers to this table (once per scene).
    static void Configure();
};

// Object skins set their layer by their SpriteSortingLayer's name.
static_assert(EnumLiteral(SpriteSortingLayer::ObjectSprites) == SortingLayerTable::ObjectSprites);
static_assert(EnumLiteral(SpriteSortingLayer::ObjectSpritesForming) ==
              SortingLayerTable::ObjectSpritesForming);

}  // namespace game
