#pragma once

#include "engine/physics/joint.h"

namespace engine {

/// Keeps the two anchors at `distance` from each other: exactly (a rigid rod),
/// or at most with `maxDistanceOnly` (a rope).
class DistanceJoint : public Joint {
public:
    DistanceJoint() : Joint(Kind::Distance) {}

    /// World units.
    float distance() const { return distance_; }
    void SetDistance(float value);
    /// When set (the default), `distance` is taken, at the moment the joint is
    /// made, as the distance between the anchors then.
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool value);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool value);

private:
    friend struct JointBuilder;
    float distance_ = 1;
    bool autoDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
