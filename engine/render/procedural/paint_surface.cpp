/*
 * Accumulates painted pixels as premultiplied floats and turns them into straight-alpha bytes only
 * when they are exported. SetBand decides which rows have storage, and Blend and At test their
 * coordinates against it before Index computes an offset. ToImage and WriteRows both end in
 * ToBytes, which walks the band from its first row, so the band must be painted before it is
 * written out or moved.
 */
#include "engine/render/procedural/paint_surface.h"

namespace engine::procedural {

PaintSurface::PaintSurface(int width, int height)
    : PaintSurface(width, height, 0, std::max(height, 1)) {}

PaintSurface::PaintSurface(int width, int height, int rowBegin, int rowEnd)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    SetBand(rowBegin, rowEnd);
}

// An end before the beginning gives an empty band, and rows past the picture are cut: with height
// 100, a request for 90..120 holds 90..100. The old pixels are lost.
void PaintSurface::SetBand(int rowBegin, int rowEnd) {
    rowBegin_ = std::clamp(rowBegin, 0, height_);
    rowEnd_ = std::clamp(rowEnd, rowBegin_, height_);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(rowEnd_ - rowBegin_) * 4,
                   0.0f);
}

// Offset of the red float. It is unchecked, so callers must first reject pixels outside the band.
size_t PaintSurface::Index(int x, int y) const {
    return (static_cast<size_t>(y - rowBegin_) * static_cast<size_t>(width_) +
            static_cast<size_t>(x)) *
           4;
}

void PaintSurface::Blend(int x, int y, Color c, float coverage, BlendOp op) {
    if (x < 0 || y < rowBegin_ || x >= width_ || y >= rowEnd_) return;
    float* p = &pixels_[Index(x, y)];
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    switch (op) {
        case BlendOp::Over: {
            // Stored colours already contain their alpha, so one factor fades all four channels
            // alike.
            const float keep = 1 - a;
            p[0] = c.r * a + p[0] * keep;
            p[1] = c.g * a + p[1] * keep;
            p[2] = c.b * a + p[2] * keep;
            p[3] = a + p[3] * keep;
            break;
        }
        case BlendOp::Add:
            p[0] = std::min(p[0] + c.r * a, 1.0f);
            p[1] = std::min(p[1] + c.g * a, 1.0f);
            p[2] = std::min(p[2] + c.b * a, 1.0f);
            p[3] = std::min(p[3] + a, 1.0f);
            break;
        case BlendOp::Erase:
            for (int k = 0; k < 4; ++k) p[k] *= 1 - a;
            break;
    }
}

Color PaintSurface::At(int x, int y) const {
    if (x < 0 || y < rowBegin_ || x >= width_ || y >= rowEnd_) return Color::Clear();
    const float* p = &pixels_[Index(x, y)];
    if (p[3] <= 0) return Color::Clear();
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

platform::Image PaintSurface::ToImage() const {
    platform::Image image(width_, rowEnd_ - rowBegin_);
    ToBytes(image.pixels.data());
    return image;
}

// Writes nothing unless the widths match and the image reaches the end of the band.
void PaintSurface::WriteRows(platform::Image& image) const {
    if (image.width != width_ || image.height < rowEnd_ || rowEnd_ <= rowBegin_) return;
    ToBytes(image.At(0, rowBegin_));
}

void PaintSurface::ToBytes(uint8_t* out) const {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(rowEnd_ - rowBegin_);
    for (size_t i = 0; i < count; ++i) {
        const float* p = &pixels_[i * 4];
        uint8_t* o = &out[i * 4];
        const float a = std::clamp(p[3], 0.0f, 1.0f);
        // Clamped, so never negative: adding 0.5 rounds half up as lround would.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        o[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
        if (a <= 0) {
            o[0] = o[1] = o[2] = 0;
            continue;
        }
        // Removes the premultiplication and scales to bytes in one factor: 0.25 at alpha 0.5 gives
        // 0.25 * 510 = 127.5, stored as 128.
        const float inv = 255.0f / a;
        for (int k = 0; k < 3; ++k)
            // NOLINTNEXTLINE(bugprone-incorrect-roundings): clamped as above.
            o[k] = static_cast<uint8_t>(std::clamp(p[k] * inv, 0.0f, 255.0f) + 0.5f);
    }
}

}  // namespace engine::procedural
