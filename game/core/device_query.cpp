/*
 * Reads the window size anew on each call, so results follow a resize.
 */
#include "game/core/device_query.h"

#include "platform/backend.h"
#include "platform/network_status.h"

namespace game {

Int2 DeviceQuery::ScreenResolution() {
    if (backend_ == nullptr) return {1080, 1920};
    platform::WindowSize size = backend_->GetWindowSize();
    return {size.width, size.height};
}

float DeviceQuery::AspectRatio() {
    Int2 r = ScreenResolution();
    // A height of zero gives 0, which IsTallAspectRatio counts as tall; 1080 x 1920 gives 0.5625.
    return r.y > 0 ? static_cast<float>(r.x) / static_cast<float>(r.y) : 0.0f;
}

bool DeviceQuery::IsNetworkAvailable() {
    return platform::IsNetworkReachable();
}

}  // namespace game
