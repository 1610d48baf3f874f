#pragma once
// What a desktop window's changes mean for the app's lifecycle. A phone app
// stops when it leaves the screen; a desktop window that is visible but not
// focused is still on screen (beside the browser, on a second monitor), so it
// keeps playing. Focus changes are therefore no lifecycle notifications here:
// the app pauses when its window is minimised or hidden (or the system sends
// it to the background) and unpauses when it is on screen again.

#include <optional>

#include "platform/backend.h"

namespace platform {

class WindowVisibility {
public:
    enum class Change {
        Minimised,
        Hidden,
        Restored,  ///< restored or maximised: on screen again
        Shown,
        Background,  ///< the system sent the app to the background (phones)
        Foreground,
    };

    /// Notes `change`.
    void Apply(Change change);
    /// Pause or Unpause when the app was paused at the last call and is not
    /// now, or the other way round; none otherwise. Asked once per reading of
    /// the events, so that a window hidden and shown again within one reading
    /// (as a new window is while its renderer is made) pauses nothing.
    std::optional<PlatformEvent::Type> TakeChange();
    bool Paused() const { return minimised_ || hidden_ || background_; }

private:
    bool minimised_ = false;
    bool hidden_ = false;
    bool background_ = false;
    bool reportedPaused_ = false;
};

}  // namespace platform
