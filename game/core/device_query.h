#pragma once
// Facts about the screen and the network, as the layout code needs them.
// On the desktop the "screen" is the window.

#include "game/numbers/int2.h"

namespace platform {
class Backend;
}

namespace game {

class DeviceQuery {
public:
    /// The back-end whose window is the screen; not owned (the host sets and
    /// clears it). Without one the screen is the 1080 x 1920 canvas.
    static void SetBackend(platform::Backend* backend) { backend_ = backend; }

    /// Screen width / height.
    static float AspectRatio();
    /// Narrower than 0.48 (tall phones).
    static bool IsTallAspectRatio() { return AspectRatio() < 0.48f; }
    /// Whether the safe area is smaller than the screen (never on the desktop).
    static bool RequiresSafeArea() { return false; }
    /// Screen dots per inch / 160; the desktop reports 160 dpi.
    static float GetPixelsPerDp() { return kDotsPerInch / 160.0f; }
    /// Whether any network is there at all.
    static bool IsNetworkAvailable();
    static Int2 ScreenResolution();

private:
    static constexpr float kDotsPerInch = 160.0f;
    static inline platform::Backend* backend_ = nullptr;
};

}  // namespace game
