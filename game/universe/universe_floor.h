#pragma once
// The universe's floor: the bottom wall stands on whatever covers the lower
// part of the universe (the open object store), so that no object spends its
// time hidden behind the store's cards.

#include <functional>

#include "engine/math.h"
#include "engine/object.h"

namespace game {

class MergeableObjectManager;

/// Moves the bottom wall up to the top edge of the cover while one is open
/// and back down when it closes; objects the floor rises past are lifted
/// above it, moving upward. The universe keeps its size and scale: only the
/// part objects may be in shrinks.
class UniverseFloor : public engine::Component {
public:
    /// Room the floor always leaves below the top of the universe, units.
    static constexpr float kMinRoom = 600;

    MergeableObjectManager* Objects = nullptr;
    /// The bottom wall; its top edge is the floor.
    engine::Transform* BottomWall = nullptr;
    float WallThickness = 0;
    /// The whole universe, in the merge root's units.
    engine::Rect Universe{};
    /// The world y of the top edge of what covers the universe from below
    /// now; anything at or below the universe's bottom edge when nothing does.
    std::function<float()> CoverTop;

    /// The floor now, in the merge root's units.
    float FloorY() const { return placed_ ? floorY_ : Universe.yMin(); }

    void Start() override { Follow(); }
    void Update() override { Follow(); }
    /// Moves the floor to the cover and lifts what it passed; the frame's
    /// update does this, tests may too.
    void Follow();

private:
    float floorY_ = 0;
    bool placed_ = false;
};

}  // namespace game
