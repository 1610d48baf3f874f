#pragma once

#include <cstdint>

#include "game/core/enum_traits.h"

namespace game {

/// Resources the player can be given or asked for. The values are stored in
/// saves; the names are the words of the configuration sheets.
enum class ResourceType : int32_t {
    Gem = 0,
    MergeCoin = 1,
    IncomeSecond = 2,
    TimeskipSecond = 3,
    CommonGizmoCard = 4,
    RareGizmoCard = 5,
    EpicGizmoCard = 6,
    FreeCrate = 7,
    WoodCrate = 8,
    CopperCrate = 9,
    SilverCrate = 10,
    GoldCrate = 11,
    PaladiumCrate = 12,
    FreeResource = 13,
    None = 14,
    AutoMerge = 15,
    AdView = 16,
    Energy = 17,
    UpgradeCoin = 19,
};

template <>
struct EnumInfo<ResourceType> {
    static constexpr std::string_view kTypeName = "ResourceType";
    static constexpr EnumEntry kEntries[] = {
        {"Gem", 0},           {"MergeCoin", 1},     {"IncomeSecond", 2},   {"TimeskipSecond", 3},
        {"CommonGizmoCard", 4}, {"RareGizmoCard", 5}, {"EpicGizmoCard", 6}, {"FreeCrate", 7},
        {"WoodCrate", 8},     {"CopperCrate", 9},   {"SilverCrate", 10},   {"GoldCrate", 11},
        {"PaladiumCrate", 12}, {"FreeResource", 13}, {"None", 14},         {"AutoMerge", 15},
        {"AdView", 16},       {"Energy", 17},       {"UpgradeCoin", 19},
    };
};

constexpr bool IsCrate(ResourceType t) {
    return t >= ResourceType::FreeCrate && t <= ResourceType::PaladiumCrate;
}

/// Which claim buttons of the idle-income dialog a time skip shows.
enum class SkipTimeIdleDialogBehavior : int32_t { None = 0, HideAd = 1, HideGems = 2 };

template <>
struct EnumInfo<SkipTimeIdleDialogBehavior> {
    static constexpr std::string_view kTypeName = "SkipTimeIdleDialogBehavior";
    static constexpr EnumEntry kEntries[] = {{"None", 0}, {"HideAd", 1}, {"HideGems", 2}};
};

}  // namespace game
