#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A box, turned with its object. Its world size is `size` times the object's
/// world scale.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}

    /// Full width and height in local units; (1, 1) unless set.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 value);

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
