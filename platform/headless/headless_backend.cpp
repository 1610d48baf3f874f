/*
 * Hands over queued events in the order they were pushed, then adds a Quit event if TakeQuitSignal
 * reports one.
 */
#include "platform/headless/headless_backend.h"

#include "platform/quit_signals.h"

namespace platform {

void HeadlessBackend::PollEvents(std::vector<PlatformEvent>& out) {
    while (!pending_.empty()) {
        out.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
    if (TakeQuitSignal()) out.push_back({PlatformEvent::Type::Quit});
}

}  // namespace platform
