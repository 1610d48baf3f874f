/*
 * Collects actions in one list and runs them from another, swapping the two under the lock.
 */
#include "game/core/dispatcher.h"

namespace game {

void Dispatcher::RunOnMainThread(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(_lock);
    _backlog.push_back(std::move(action));
    _queued = true;
}

void Dispatcher::RunQueuedActions() {
    if (!_queued) return;
    {
        std::lock_guard<std::mutex> lock(_lock);
        std::swap(_backlog, _actions);
        _queued = false;
    }
    // The lock is released by now, so an action may queue more work without a deadlock.
    for (auto& action : _actions)
        if (action) action();
    _actions.clear();
}

void Dispatcher::OnDestroy() {
    if (_instance != this) return;
    _instance = nullptr;
    std::lock_guard<std::mutex> lock(_lock);
    _backlog.clear();
    _queued = false;
}

}  // namespace game
