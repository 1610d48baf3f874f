#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A circle. Its world radius is `radius` times the larger of the object's
/// world scale factors.
class CircleCollider : public Collider {
public:
    CircleCollider() : Collider(Kind::Circle) {}

    /// Local units; 0.5 unless set.
    float radius() const { return radius_; }
    void SetRadius(float value);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
