/*
 * Resizes images and turns them grey, working on four bytes per pixel with alpha last. Resample
 * picks the method: a plain copy for equal sizes, Bilinear as soon as one side grows, and
 * otherwise a box filter that gathers one target row at a time in a float buffer. Both filters sum
 * colour multiplied by alpha and divide by the summed alpha at the end.
 */
#include "engine/render/image_ops.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

platform::Image Bilinear(const platform::Image& src, int width, int height) {
    platform::Image out(width, height);
    for (int y = 0; y < height; ++y) {
        // Pixel centres map to pixel centres: enlarging 2 rows to 4 puts row 1 at 0.25, while row
        // 0 would land at -0.25 and is clamped to the first source row.
        float fy = std::clamp((y + 0.5f) * src.height / height - 0.5f, 0.0f, src.height - 1.0f);
        int y0 = static_cast<int>(fy);
        int y1 = std::min(y0 + 1, src.height - 1);
        float ty = fy - y0;
        for (int x = 0; x < width; ++x) {
            float fx = std::clamp((x + 0.5f) * src.width / width - 0.5f, 0.0f, src.width - 1.0f);
            int x0 = static_cast<int>(fx);
            int x1 = std::min(x0 + 1, src.width - 1);
            float tx = fx - x0;
            const uint8_t* p[4] = {src.At(x0, y0), src.At(x1, y0), src.At(x0, y1), src.At(x1, y1)};
            float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            float acc[4] = {0, 0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                float a = p[i][3] * w[i];
                acc[0] += p[i][0] * a;
                acc[1] += p[i][1] * a;
                acc[2] += p[i][2] * a;
                acc[3] += a;
            }
            uint8_t* o = out.At(x, y);
            // Dividing by the summed alpha undoes the weighting; a fully transparent result skips
            // this, as it would divide by zero.
            if (acc[3] > 0) {
                for (int c = 0; c < 3; ++c)
                    o[c] = static_cast<uint8_t>(std::clamp(acc[c] / acc[3], 0.0f, 255.0f));
            }
            o[3] = static_cast<uint8_t>(std::clamp(acc[3] + 0.5f, 0.0f, 255.0f));
        }
    }
    return out;
}

}  // namespace

platform::Image Resample(const platform::Image& src, int width, int height) {
    // An empty source gives an image of the requested size with nothing copied into it; negative
    // sizes count as zero.
    if (width <= 0 || height <= 0 || src.Empty())
        return platform::Image(std::max(width, 0), std::max(height, 0));
    if (width == src.width && height == src.height) return src;
    if (width > src.width || height > src.height) return Bilinear(src, width, height);

    // Box filter with fractional edges: each target pixel averages the
    // source area it covers, colour weighted by alpha.
    platform::Image out(width, height);
    const float sx = static_cast<float>(src.width) / width;
    const float sy = static_cast<float>(src.height) / height;
    std::vector<float> row(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        const float y0 = y * sy;
        const float y1 = y0 + sy;
        for (int iy = static_cast<int>(y0);
             iy < std::min(static_cast<int>(std::ceil(y1)), src.height); ++iy) {
            // The part of source row iy that this target row covers. Shrinking 3 rows to 2 gives
            // sy = 1.5, so target row 0 takes all of row 0 and half of row 1.
            const float wy = std::min(y1, iy + 1.0f) - std::max(y0, static_cast<float>(iy));
            if (wy <= 0) continue;
            for (int x = 0; x < width; ++x) {
                const float x0 = x * sx;
                const float x1 = x0 + sx;
                float* acc = &row[static_cast<size_t>(x) * 4];
                for (int ix = static_cast<int>(x0);
                     ix < std::min(static_cast<int>(std::ceil(x1)), src.width); ++ix) {
                    const float wx = std::min(x1, ix + 1.0f) - std::max(x0, static_cast<float>(ix));
                    if (wx <= 0) continue;
                    const uint8_t* p = src.At(ix, iy);
                    const float a = p[3] * wx * wy;
                    acc[0] += p[0] * a;
                    acc[1] += p[1] * a;
                    acc[2] += p[2] * a;
                    acc[3] += a;
                }
            }
        }
        const float area = sx * sy;
        for (int x = 0; x < width; ++x) {
            const float* acc = &row[static_cast<size_t>(x) * 4];
            uint8_t* o = out.At(x, y);
            if (acc[3] > 0) {
                for (int c = 0; c < 3; ++c)
                    o[c] = static_cast<uint8_t>(std::clamp(acc[c] / acc[3] + 0.5f, 0.0f, 255.0f));
            }
            // Alpha is averaged over the whole area, unlike colour: an opaque pixel and a clear
            // one merged into one give 255 / 2 + 0.5 = 128, with the opaque pixel's colour kept.
            o[3] = static_cast<uint8_t>(std::clamp(acc[3] / area + 0.5f, 0.0f, 255.0f));
        }
    }
    return out;
}

void MakeGrayscale(platform::Image& image) {
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        uint8_t* p = &image.pixels[i];
        // The weights add up to 256, so the shift by 8 divides by their sum and white stays 255.
        // Alpha is left alone.
        const int l = (p[0] * 54 + p[1] * 183 + p[2] * 19) >> 8;
        p[0] = p[1] = p[2] = static_cast<uint8_t>(l);
    }
}

}  // namespace engine
