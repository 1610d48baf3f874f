#pragma once
// Brings work from other threads (advert notifications, the store-page
// redirect) to the main thread. Any thread may queue; the queue runs in the
// dispatcher's Update, every frame, in the order of the calls. Its lock is the
// game's only lock and is held only to append to or swap the lists.
//
// The dispatcher is a component made first in the scene, so queued work runs
// before the managers' updates of the same frame.

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/object.h"

namespace game {

class Dispatcher : public engine::Component {
public:
    /// Queues `action` for the main thread. Safe from any thread, also before
    /// the dispatcher exists (the work then waits for it).
    static void RunOnMainThread(std::function<void()> action);

    void Awake() override { _instance = this; }
    /// Work queued for a game that is going away is dropped with it.
    void OnDestroy() override;
    void Update() override { RunQueuedActions(); }

    /// Runs what was queued before this call (main thread). Work queued by
    /// these actions runs at the next call.
    static void RunQueuedActions();

private:
    static inline Dispatcher* _instance = nullptr;
    static inline std::atomic<bool> _queued{false};
    static inline std::mutex _lock;
    static inline std::vector<std::function<void()>> _backlog;
    static inline std::vector<std::function<void()>> _actions;
};

}  // namespace game
