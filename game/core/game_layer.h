#pragma once
// The engine layers and sprite sorting layers the game puts its objects on,
// looked up by name.

#include <cstdint>

#include "game/core/enum_traits.h"

namespace game {

/// Engine layers: physics and touch filter by them.
enum class GameLayer : int32_t { UI = 0, Objects = 1, ObjectsAutoMerging = 2, ObjectsForming = 3, GizmoProjectiles = 4 };

template <>
struct EnumInfo<GameLayer> {
    static constexpr std::string_view kTypeName = "GameLayer";
    static constexpr EnumEntry kEntries[] = {
        {"UI", 0}, {"Objects", 1}, {"ObjectsAutoMerging", 2}, {"ObjectsForming", 3}, {"GizmoProjectiles", 4}};
};

/// Sorting layers of sprites (drawing order between groups of sprites).
enum class SpriteSortingLayer : int32_t { ObjectSprites = 0, ObjectSpritesForming = 1 };

template <>
struct EnumInfo<SpriteSortingLayer> {
    static constexpr std::string_view kTypeName = "SpriteSortingLayer";
    static constexpr EnumEntry kEntries[] = {{"ObjectSprites", 0}, {"ObjectSpritesForming", 1}};
};

/// The engine layer number named like `layer`. The engine's layer table
/// lists the game's layers first, in this order, so the number is the value.
constexpr int LayerOf(GameLayer layer) { return static_cast<int>(layer); }

}  // namespace game
