#pragma once
// The engine layers and sprite sorting layers the universe puts objects on.
// Layers are looked up by the value's name, so the scene decides the numbers.

#include <cstdint>

#include "game/core/enum_traits.h"

namespace engine {
class GameObject;
}

namespace game {

enum class GameLayer : int32_t {
    UI = 0,
    Objects = 1,
    ObjectsAutoMerging = 2,
    ObjectsForming = 3,
    GizmoProjectiles = 4,
};

template <>
struct EnumInfo<GameLayer> {
    static constexpr std::string_view kTypeName = "GameLayer";
    static constexpr EnumEntry kEntries[] = {
        {"UI", 0}, {"Objects", 1}, {"ObjectsAutoMerging", 2}, {"ObjectsForming", 3}, {"GizmoProjectiles", 4},
    };
};

enum class SpriteSortingLayer : int32_t {
    ObjectSprites = 0,
    ObjectSpritesForming = 1,
};

template <>
struct EnumInfo<SpriteSortingLayer> {
    static constexpr std::string_view kTypeName = "SpriteSortingLayer";
    static constexpr EnumEntry kEntries[] = {{"ObjectSprites", 0}, {"ObjectSpritesForming", 1}};
};

/// Puts `object` and all its descendants on the engine layer named like
/// `layer`. A layer the physics world does not know leaves them where they are.
void SetLayerRecursively(engine::GameObject& object, GameLayer layer);

}  // namespace game
