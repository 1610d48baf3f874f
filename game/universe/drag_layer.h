#pragma once

#include <cstdint>

namespace game {

/// Drag priorities: of several things under the finger, the highest is picked.
struct DragLayer {
    static constexpr int32_t Gizmo = 0;
    static constexpr int32_t Objects = -10000;
    static constexpr int32_t GizmoFloor = -20000;
};

}  // namespace game
