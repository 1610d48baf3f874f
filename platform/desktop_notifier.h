#pragma once
// Shows notifications on the desktop now. Desktop services cannot schedule
// one for later, so the game keeps its own schedule and calls Show when a
// reminder is due.

#include <cstdint>
#include <string>

namespace platform {

struct DesktopNotification {
    std::string title;
    std::string body;
    /// The count a dock or panel may show on the game's icon.
    int32_t badge = 0;
};

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    /// Shows `notification`; false when there is nobody to show it (the
    /// provider says why in the log, once).
    virtual bool Show(const DesktopNotification& notification) = 0;
    /// Takes back every notification this process showed that is still up.
    virtual void CloseAll() = 0;
};

}  // namespace platform
