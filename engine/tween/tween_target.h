#pragma once

#include <memory>

#include "engine/object.h"

namespace engine {

/// What an animation works on: a key for killing by target and the life
/// token of the object behind it. An animation whose target has been
/// destroyed stops silently at its next step; it never touches the target.
class TweenTarget {
public:
    /// No target: always alive, never matched by a kill by target.
    TweenTarget() = default;
    TweenTarget(const Object& object) : key_(&object), life_(object.LifeToken()), hasLife_(true) {}
    /// A transform lives as long as its game object.
    TweenTarget(const Transform& transform)
        : key_(&transform), life_(transform.gameObject().LifeToken()), hasLife_(true) {}
    /// Any key kept alive by `owner` (a part of a component, for example).
    TweenTarget(const void* key, const Object& owner)
        : key_(key), life_(owner.LifeToken()), hasLife_(true) {}

    const void* Key() const { return key_; }
    bool IsAlive() const { return !hasLife_ || !life_.expired(); }

private:
    const void* key_ = nullptr;
    std::weak_ptr<char> life_;
    bool hasLife_ = false;
};

}  // namespace engine
