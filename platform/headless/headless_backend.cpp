#include "platform/headless/headless_backend.h"

namespace platform {

void HeadlessBackend::PollEvents(std::vector<PlatformEvent>& out) {
    while (!pending_.empty()) {
        out.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
}

}  // namespace platform
