#pragma once
// The screen as the game sees it: the canvas of 1080 x 1920 reference units
// (portrait), fitted into the window with bars on the sides that do not
// match (letterboxing). Screen coordinates are output pixels, origin
// top-left; canvas coordinates are reference units, origin at the centre,
// y up, which is also where the world camera puts the world by default.

#include "engine/math.h"
#include "platform/backend.h"
#include "platform/render_device.h"

namespace engine {

class Screen {
public:
    static constexpr float kDefaultReferenceWidth = 1080;
    static constexpr float kDefaultReferenceHeight = 1920;

    /// Size of the letterboxed screen in pixels (the part that shows the canvas).
    static int width() { return viewport_.w; }
    static int height() { return viewport_.h; }
    /// The letterboxed screen inside the output, in output pixels (origin top-left).
    static const platform::IntRect& Viewport() { return viewport_; }
    static platform::WindowSize OutputSize() { return output_; }
    /// Output pixels per canvas unit.
    static float PixelsPerUnit() { return pixelsPerUnit_; }
    static Vec2 ReferenceSize() { return reference_; }
    static void SetReferenceSize(Vec2 size);

    /// Where the screen's unobstructed area is, in screen pixels with the
    /// origin at the lower left (a notch or rounded corners take the rest).
    /// On the desktop it is the whole screen.
    static Rect safeArea();
    /// Insets (pixels at the current size) of the safe area from each edge; for devices and tests.
    static void SetSafeAreaInsets(float left, float bottom, float right, float top);
    /// Dots per inch of the display (160 unless the platform says otherwise).
    static float dpi() { return dpi_; }
    static void SetDpi(float dpi) { dpi_ = dpi > 0 ? dpi : 160; }

    /// Output pixels to canvas units and back.
    static Vec2 ScreenToCanvas(Vec2 pixels);
    static Vec2 CanvasToScreen(Vec2 canvas);

    /// Recomputes the letterbox for an output of `size` pixels (the engine
    /// calls this every frame and on every pointer event).
    static void Update(platform::WindowSize size);
    /// Back to the defaults (engine start, tests).
    static void Reset();

private:
    static inline Vec2 reference_{kDefaultReferenceWidth, kDefaultReferenceHeight};
    static inline platform::WindowSize output_{1080, 1920};
    static inline platform::IntRect viewport_{0, 0, 1080, 1920};
    static inline float pixelsPerUnit_ = 1;
    static inline float insets_[4] = {0, 0, 0, 0};
    static inline float dpi_ = 160;
};

}  // namespace engine
