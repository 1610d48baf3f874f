#include "platform/window_visibility.h"

namespace platform {

void WindowVisibility::Apply(Change change) {
    switch (change) {
        case Change::Minimised:
            minimised_ = true;
            break;
        case Change::Hidden:
            hidden_ = true;
            break;
        // Either means the window is on screen again. Window systems differ in
        // which of the two they send (a minimised window need not be hidden
        // first), so one is enough to end both.
        case Change::Restored:
        case Change::Shown:
            minimised_ = false;
            hidden_ = false;
            break;
        case Change::Background:
            background_ = true;
            break;
        case Change::Foreground:
            background_ = false;
            break;
    }
}

std::optional<PlatformEvent::Type> WindowVisibility::TakeChange() {
    if (Paused() == reportedPaused_) return std::nullopt;
    reportedPaused_ = Paused();
    return reportedPaused_ ? PlatformEvent::Type::Pause : PlatformEvent::Type::Unpause;
}

}  // namespace platform
