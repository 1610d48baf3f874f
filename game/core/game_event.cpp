/*
 * Keeps handlers in an immutable shared list that Add and Remove replace with an edited copy.
 * Raise walks the list it started with, so a handler may subscribe or unsubscribe during the call.
 */
#include "game/core/game_event.h"

namespace game {
namespace {

void DoNothing() {}

}  // namespace

GameEvent::GameEvent() {
    // The do-nothing handler: one per process, shared by every hub.
    Handler noop;
    noop.invoke = [](const Handler&) { DoNothing(); };
    handlers_ = std::make_shared<const std::vector<Handler>>(std::vector<Handler>{noop});
}

void GameEvent::Raise() const {
    std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;
    for (const Handler& h : *snapshot) h.invoke(h);
}

void GameEvent::Add(const Handler& h) {
    auto next = std::make_shared<std::vector<Handler>>(*handlers_);
    next->push_back(h);
    handlers_ = std::move(next);
}

void GameEvent::Remove(const Handler& h) {
    const auto& list = *handlers_;
    // Searches from the end and stops before index 0, which protects the do-nothing handler: with
    // three entries it checks 2, then 1.
    for (size_t i = list.size(); i-- > 1;) {
        if (!list[i].SameAs(h)) continue;
        auto next = std::make_shared<std::vector<Handler>>(list);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        handlers_ = std::move(next);
        return;
    }
}

}  // namespace game
