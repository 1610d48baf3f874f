/*
 * Builds the waits that routines co_await and runs the started routines. A wait puts its deadline
 * or condition into the coroutine's promise when the routine suspends; Tick asks Ready about each
 * entry not yet stopped and resumes those whose wait is over. Stop, StopAllOf and the end of a
 * body only lead to a set flag; the coroutine frames are destroyed at the end of Tick or with the
 * scheduler.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/time.h"

namespace engine {

detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0, {}}};
}

// The deadline is absolute and fixed at the call: 0.5 s asked for at game time 2.0 gives 2.5, so a
// Tick at 2.4 passes the routine over and one at 2.6 resumes it.
detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {{RoutineWait::Kind::GameTime, Time::timeAsDouble() + seconds, {}}};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {{RoutineWait::Kind::RealTime, Time::realtimeSinceStartupAsDouble() + seconds, {}}};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (routine.Done()) return {};  // ran to its end without waiting
    // Release empties `routine`, so its destructor leaves the coroutine frame alone and the entry
    // owns it from here.
    Entry e{nextId_++, &owner, owner.LifeToken(), routine.Release()};
    entries_.push_back(std::move(e));
    return {entries_.back().id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& e : entries_)
        if (e.id == handle.id) e.stopped = true;
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner) e.stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

bool RoutineScheduler::Ready(Entry& e, double gameTime, double realTime) const {
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return gameTime >= w.until;
        case RoutineWait::Kind::RealTime:
            return realTime >= w.until;
        case RoutineWait::Kind::Until:
        case RoutineWait::Kind::Child:
            return !w.condition || w.condition();
    }
    return true;
}

void RoutineScheduler::Tick(double gameTime, double realTime) {
    ticking_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // Index, not reference: a resumed routine may start others (push_back).
        if (entries_[i].stopped || entries_[i].ownerLife.expired()) {
            entries_[i].stopped = true;
            continue;
        }
        if (!Ready(entries_[i], gameTime, realTime)) continue;
        Routine::Handle h = entries_[i].handle;
        h.resume();
        // A routine that stopped itself has still run on to its next co_await or its end.
        if (h.promise().finished) entries_[i].stopped = true;
    }
    ticking_ = false;
    // Stopped routines are destroyed only here, never from inside their own body.
    auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return !e.stopped; });
    // The partition keeps live routines in start order and dead entries whole; remove_if would
    // leave unspecified entries in the tail and lose the handles to destroy.
    for (auto it = dead; it != entries_.end(); ++it) it->handle.destroy();
    entries_.erase(dead, entries_.end());
}

}  // namespace engine
