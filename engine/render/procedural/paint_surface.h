#pragma once
// A surface to paint sprites on: premultiplied float RGBA, composited with
// "over" (or added, for glows). Shapes are given as signed distance
// functions in pixels (negative inside), so their edges are anti-aliased
// over one pixel whatever the size the sprite is made at.
//
// A surface may hold only a band of rows of a taller picture: painters see
// the whole picture's size and coordinates, and what falls outside the band
// is skipped. Painting a large picture band by band into its 8-bit image
// gives the same pixels with a few rows of floats at a time.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "platform/image.h"

namespace engine::procedural {

enum class BlendOp {
    Over,   ///< paint over what is there
    Add,    ///< add light (glows)
    Erase,  ///< remove by coverage (holes)
};

class PaintSurface {
public:
    PaintSurface(int width, int height);
    /// Rows rowBegin..rowEnd (not included) of a width x height picture.
    PaintSurface(int width, int height, int rowBegin, int rowEnd);

    /// The size of the whole picture, of which this surface may hold a band.
    int width() const { return width_; }
    int height() const { return height_; }
    int rowBegin() const { return rowBegin_; }
    int rowEnd() const { return rowEnd_; }
    /// Moves the band to rows rowBegin..rowEnd and clears it.
    void SetBand(int rowBegin, int rowEnd);
    /// Pixels per unit of the painters' proportional coordinates: units run
    /// 0..1 across the shorter side.
    float Scale() const { return static_cast<float>(std::min(width_, height_)); }
    /// The centre of pixel (x, y).
    static Vec2 PixelCenter(int x, int y) { return {x + 0.5f, y + 0.5f}; }

    /// Composites straight-alpha `color` at `coverage` (0..1) onto pixel (x, y).
    void Blend(int x, int y, Color color, float coverage, BlendOp op = BlendOp::Over);
    /// The straight-alpha colour of pixel (x, y).
    Color At(int x, int y) const;

    /// Paints a shape: for every pixel of `bounds` (pixels), `sdf(p)` is the
    /// distance to the shape's edge in pixels (negative inside) and
    /// `paint(p, d)` its straight colour there.
    template <class Sdf, class Paint>
    void Fill(Rect bounds, Sdf&& sdf, Paint&& paint, BlendOp op = BlendOp::Over) {
        const int x0 = std::max(0, static_cast<int>(std::floor(bounds.xMin())) - 1);
        const int y0 = std::max(rowBegin_, static_cast<int>(std::floor(bounds.yMin())) - 1);
        const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.xMax())) + 1);
        const int y1 = std::min(rowEnd_, static_cast<int>(std::ceil(bounds.yMax())) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Vec2 p = PixelCenter(x, y);
                const float d = sdf(p);
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage <= 0) continue;
                Blend(x, y, paint(p, d), coverage, op);
            }
    }
    /// Fill over the whole surface.
    template <class Sdf, class Paint>
    void Fill(Sdf&& sdf, Paint&& paint, BlendOp op = BlendOp::Over) {
        Fill(Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)}, sdf, paint, op);
    }
    /// Paints every pixel with `paint(p)` (straight colour, alpha as coverage).
    template <class Paint>
    void Shade(Paint&& paint, BlendOp op = BlendOp::Over) {
        for (int y = rowBegin_; y < rowEnd_; ++y)
            for (int x = 0; x < width_; ++x) {
                Color c = paint(PixelCenter(x, y));
                if (c.a > 0) Blend(x, y, c.WithAlpha(1), c.a, op);
            }
    }

    /// The pixels as 8-bit straight-alpha RGBA (the band's rows only).
    platform::Image ToImage() const;
    /// Writes the band's rows into the same rows of `image`, the whole
    /// picture's size.
    void WriteRows(platform::Image& image) const;

private:
    size_t Index(int x, int y) const;
    void ToBytes(uint8_t* out) const;

    int width_;
    int height_;
    int rowBegin_ = 0;
    int rowEnd_ = 0;
    std::vector<float> pixels_;  // premultiplied RGBA of the band's rows
};

}  // namespace engine::procedural
