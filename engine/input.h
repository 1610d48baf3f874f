#pragma once
// Keyboard and pointer state of the current frame, filled from the platform
// events in step 1 of the frame loop. The pointer is the first finger or the
// left mouse button, in window pixels (origin top-left).

#include <array>
#include <string>

#include "engine/math.h"
#include "platform/backend.h"

namespace engine {

class Input {
public:
    /// The key went down in this frame.
    static bool GetKeyDown(platform::Key key);
    /// The key is held.
    static bool GetKey(platform::Key key);
    static bool GetKeyUp(platform::Key key);

    static bool PointerDown() { return pointerDown_; }  ///< pressed this frame
    static bool PointerHeld() { return pointerHeld_; }  ///< pressed now
    static bool PointerUp() { return pointerUp_; }      ///< released this frame
    static Vec2 PointerPosition() { return pointerPosition_; }
    static float WheelDelta() { return wheel_; }
    /// Text typed this frame (UTF-8).
    static const std::string& TypedText() { return typed_; }

    // For the frame loop.
    static void BeginFrame();
    static void Apply(const platform::PlatformEvent& event);
    static void Reset();

private:
    static int Index(platform::Key key);
    static inline std::array<bool, 512> held_{};
    static inline std::array<bool, 512> down_{};
    static inline std::array<bool, 512> up_{};
    static inline bool pointerDown_ = false;
    static inline bool pointerHeld_ = false;
    static inline bool pointerUp_ = false;
    static inline Vec2 pointerPosition_{};
    static inline float wheel_ = 0;
    static inline std::string typed_;
};

}  // namespace engine
