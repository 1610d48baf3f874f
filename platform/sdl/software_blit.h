#pragma once
// Copies and fills straight into a 32-bit pixel buffer (ARGB8888 or
// XRGB8888 words), for the software renderer: SDL's own blit of a scaled,
// tinted, blended texture tests its flags and unpacks every channel per
// pixel, which made it most of a software frame. These do the same work
// (nearest sampling, tint, straight alpha, additive or opaque) with the
// common cases taken first: texels that are clear or opaque, no tint.

#include <cstdint>

#include "platform/render_device.h"

namespace platform {

/// Narrows `r` to its overlap with `with`; false (and `r` unchanged) when
/// they do not overlap.
bool Intersect(IntRect& r, const IntRect& with);

/// Pixels to draw into; `stride` counts words from one row to the next.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

/// Texels to draw from (ARGB8888 words, straight alpha).
struct PixelSource {
    const uint32_t* pixels = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

/// Draws the texels `from` of `source` over the pixels `to` of `target`,
/// within `clip`, each pixel taking the texel under its centre, multiplied
/// by `color` and blended by `blend`.
void SoftwareCopy(const PixelTarget& target, const IntRect& clip, const PixelSource& source,
                  const IntRect& from, const IntRect& to, Rgba8 color, BlendMode blend);

/// A turned rectangle: `where` (output pixels, before turning) about its
/// centre by `degrees` clockwise on screen, showing the texels `from` of
/// `source`, mirrored as asked. A pixel is drawn when its centre lies in
/// the rectangle, and takes the texel under its centre. With `only`, just
/// the pixels inside it are drawn, each exactly as without it (a frame
/// redrawn in parts matches the frame drawn whole).
struct TurnedQuad {
    FRect from;
    FRect where;
    float degrees = 0;
    bool flipX = false;
    bool flipY = false;
};
void SoftwareCopyTurned(const PixelTarget& target, const IntRect& clip, const PixelSource& source,
                        const TurnedQuad& quad, Rgba8 color, BlendMode blend,
                        const IntRect* only = nullptr);

/// Fills `count` rectangles of pixels of `target` within `clip` with `color`.
void SoftwareFill(const PixelTarget& target, const IntRect& clip, const IntRect* rects, int count,
                  Rgba8 color, BlendMode blend);

}  // namespace platform
