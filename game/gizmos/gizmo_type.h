/*
 * Lists the gizmo kinds and their stats once each as name and number pairs, from which the enums
 * are declared. The numbers are written out and need not be contiguous: the kinds go from 0
 * straight to 4.
 */
#pragma once

#include <cstdint>

#include "game/util/enum_traits.h"

namespace game {

#define MV_GIZMO_TYPES(X) \
    X(Null, 0)            \
    X(Bumper, 4)          \
    X(Lazer, 5)           \
    X(DirectionalWall, 6) \
    X(ArcSlicer, 7)       \
    X(SpeedPad, 8)        \
    X(FlyTrap, 9)         \
    X(Slide, 10)          \
    X(EnergyBox, 11)      \
    X(Flywheel, 12)       \
    X(EnergyBeam, 13)     \
    X(PulseLazer, 14)     \
    X(SonicPulse, 15)     \
    X(Seeker, 16)
MV_DESCRIBED_ENUM(GizmoType, int32_t, MV_GIZMO_TYPES);

// A stat added here also needs a case in GizmoStatsListItem's TitleOf and ValueText, or its row
// has an empty title and value.
#define MV_GIZMO_STAT_TYPES(X) \
    X(MaxCount, 0)             \
    X(CooldownTime, 1)         \
    X(ActiveTime, 2)           \
    X(Force, 3)                \
    X(Size, 4)                 \
    X(Speed, 5)                \
    X(EnergyMultiplier, 6)     \
    X(Mass, 7)
MV_DESCRIBED_ENUM(GizmoStatType, int32_t, MV_GIZMO_STAT_TYPES);

}  // namespace game
