#pragma once
// The window/headless back-end seen from the engine: platform events in, frames out.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// Keys the game reacts to. Printable keys use their lower-case ASCII code.
enum class Key : int32_t {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Left = 256,
    Right,
    Up,
    Down,
    F1,
    F11 = F1 + 10,
    F12,
    /// Either shift key (held with Tab, the focus goes backwards).
    Shift,
};

/// One notification from the platform, in the order it happened.
struct PlatformEvent {
    enum class Type {
        Pause,    ///< the app went to the background (window minimised)
        Unpause,  ///< the app came back to the foreground
        FocusLost,
        FocusGained,
        Quit,  ///< the app is about to close (window closed, or a quit request)
        KeyDown,
        KeyUp,
        PointerDown,  ///< first finger or left mouse button, window pixels
        PointerMove,
        PointerUp,
        Wheel,      ///< mouse wheel: y > 0 scrolls up
        TextInput,  ///< UTF-8 text typed
        Resized,
    };
    Type type = Type::Quit;
    Key key = Key::Unknown;
    float x = 0;  ///< pointer position or wheel delta
    float y = 0;
    std::string text;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

/// A back-end owns the window (or its absence) and the real-time clock.
class Backend {
public:
    virtual ~Backend() = default;

    /// Short name for logs ("headless", "sdl").
    virtual const char* Name() const = 0;
    /// True when there is no window and no sound; frames are fixed 1/60 s.
    virtual bool IsHeadless() const = 0;
    /// Appends every event that arrived since the last call.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    /// Monotonic real time in seconds since the back-end started.
    virtual double RealTimeSeconds() = 0;
    /// Ends a frame: presents what was drawn and waits so that frames last
    /// at least `targetFrameSeconds` (0 = do not wait).
    virtual void EndFrame(double targetFrameSeconds) = 0;
    /// Drawable size of the window in pixels (the canvas size when headless).
    virtual WindowSize GetWindowSize() const = 0;
    /// Asks the platform to close the app; it arrives as a Quit event.
    virtual void RequestQuit() = 0;
};

}  // namespace platform
