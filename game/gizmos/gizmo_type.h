#pragma once

#include <cstdint>

#include "game/core/enum_traits.h"

namespace game {

enum class GizmoType : int32_t {
    Null = 0,
    Bumper = 4,
    Lazer = 5,
    DirectionalWall = 6,
    ArcSlicer = 7,
    SpeedPad = 8,
    FlyTrap = 9,
    Slide = 10,
    EnergyBox = 11,
    Flywheel = 12,
    EnergyBeam = 13,
    PulseLazer = 14,
    SonicPulse = 15,
    Seeker = 16,
};

template <>
struct EnumInfo<GizmoType> {
    static constexpr std::string_view kTypeName = "GizmoType";
    static constexpr EnumEntry kEntries[] = {
        {"Null", 0},       {"Bumper", 4},    {"Lazer", 5},       {"DirectionalWall", 6}, {"ArcSlicer", 7},
        {"SpeedPad", 8},   {"FlyTrap", 9},   {"Slide", 10},      {"EnergyBox", 11},      {"Flywheel", 12},
        {"EnergyBeam", 13}, {"PulseLazer", 14}, {"SonicPulse", 15}, {"Seeker", 16},
    };
};

enum class GizmoStatType : int32_t {
    MaxCount = 0,
    CooldownTime = 1,
    ActiveTime = 2,
    Force = 3,
    Size = 4,
    Speed = 5,
    EnergyMultiplier = 6,
    Mass = 7,
};

template <>
struct EnumInfo<GizmoStatType> {
    static constexpr std::string_view kTypeName = "GizmoStatType";
    static constexpr EnumEntry kEntries[] = {
        {"MaxCount", 0}, {"CooldownTime", 1}, {"ActiveTime", 2},       {"Force", 3},
        {"Size", 4},     {"Speed", 5},        {"EnergyMultiplier", 6}, {"Mass", 7},
    };
};

}  // namespace game
