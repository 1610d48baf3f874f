#pragma once

#include <cstdint>

#include "game/core/resource_type.h"
#include "game/gizmos/gizmo_type.h"

namespace game {

/// One thing a crate holds: an amount of a resource, or cards of one gizmo.
struct CrateReward {
    game::ResourceType ResourceType{};
    int32_t RewardAmount = 0;
    /// The gizmo a card belongs to; Null for other rewards.
    game::GizmoType GizmoType = GizmoType::Null;
};

}  // namespace game
