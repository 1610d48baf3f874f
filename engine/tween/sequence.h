#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

/// A timeline of animations and callbacks, itself an animation (loops, ease,
/// delay and callbacks apply to the whole timeline). Build it before its first
/// step: once it runs, it takes no more children. The children belong to the
/// sequence: they no longer run on their own, and killing the sequence kills them.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Adds `tween` at the end of the timeline.
    Sequence& Append(Tween tween);
    /// Adds `tween` at the start of the previously added item.
    Sequence& Join(Tween tween);
    /// Adds `tween` at `atSeconds` from the start.
    Sequence& Insert(float atSeconds, Tween tween);
    /// Adds a pause at the end.
    Sequence& AppendInterval(float seconds);
    /// Calls `callback` at the current end of the timeline.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, uint64_t id) : Tween(manager, id) {}
};

}  // namespace engine
