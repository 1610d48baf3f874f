/*
 * Draws on the CPU into a buffer of 32-bit pixels: upright copies, turned copies and plain fills.
 * The drawing functions clip to the target first, so the row helpers write without bounds checks.
 * A copy gathers one source texel per output pixel, then passes the row to BlendRow, or to memcpy
 * when there is nothing to tint or blend. The SSE2 and scalar loops round alike, so a pixel's
 * result does not depend on which of them handled it.
 */
#include "platform/sdl/software_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// x * f / 255, rounded, for x and f in 0..255.
inline uint32_t Mul(uint32_t x, uint32_t f) {
    // Divides by 255 without a division: 128 rounds to nearest, and adding t >> 8 makes up for
    // shifting by 256. For x = 3, f = 128 the product is 384 (1.51 times 255): t = 512, then 514
    // >> 8 = 2.
    const uint32_t t = x * f + 128;
    return (t + (t >> 8)) >> 8;
}

// Mul on both bytes of 0x00XX00YY at once.
inline uint32_t MulLanes(uint32_t lanes, uint32_t f) {
    // A lane reaches at most 255 * 255 + 128 = 65153, which fits in 16 bits, so the low lane does
    // not carry into the high one.
    const uint32_t t = lanes * f + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Straight-alpha colour `s` of alpha `a` (1..254) over `d`.
inline uint32_t Over(uint32_t s, uint32_t a, uint32_t d) {
    const uint32_t ia = 255 - a;
    // The weights a and 255 - a add up to 255, so the two products of a channel do not pass 255
    // and need no clamping.
    const uint32_t rb = MulLanes(s & 0x00ff00ffu, a) + MulLanes(d & 0x00ff00ffu, ia);
    // Alpha enters unscaled: 128 over an opaque pixel gives 128 + 127 = 255, so an opaque target
    // stays opaque.
    const uint32_t ag =
        (Mul((s >> 8) & 0xffu, a) | (a << 16)) + MulLanes((d >> 8) & 0x00ff00ffu, ia);
    return rb | (ag << 8);
}

// `s` times its alpha `a` added to `d`, each channel at most 255; the
// alpha of `d` stays.
inline uint32_t Add(uint32_t s, uint32_t a, uint32_t d) {
    uint32_t rb = MulLanes(s & 0x00ff00ffu, a) + (d & 0x00ff00ffu);
    // A lane sum above 255 sets the bit just over its byte, and the subtraction turns that bit
    // into 0xff for the byte. Blue 200 + 100 = 0x12c carries 0x100, and 0x100 - 1 = 0xff, so 255
    // remains.
    const uint32_t carry = rb & 0x01000100u;
    rb = (rb | (carry - (carry >> 8))) & 0x00ff00ffu;
    const uint32_t g = std::min<uint32_t>(255, Mul((s >> 8) & 0xffu, a) + ((d >> 8) & 0xffu));
    return (d & 0xff000000u) | rb | (g << 8);
}

struct Tint {
    uint32_t r, g, b, a;
    uint32_t operator()(uint32_t s) const {
        return (Mul(s >> 24, a) << 24) | (Mul((s >> 16) & 0xffu, r) << 16) |
               (Mul((s >> 8) & 0xffu, g) << 8) | Mul(s & 0xffu, b);
    }
};

// The texels under the centres of a run of output pixels, exactly: pixel i
// (from the start of `to`) takes texel floor((i + 1/2) * from / to), found
// by stepping a whole part and a remainder.
class Sampling {
public:
    // The fraction is doubled so that the half pixel stays a whole number. Three texels over two
    // pixels: den_ is 4, the step 1 rest 2, the start texel 0 rest 3; Next() makes the rest 5,
    // which carries, giving texel 2.
    Sampling(int offset, int fromSize, int toSize)
        : den_(int64_t{2} * toSize),
          wholeStep_(int64_t{2} * fromSize / den_),
          restStep_(int64_t{2} * fromSize % den_) {
        // `offset` must not be negative, since integer division equals floor only from 0 up.
        // CopyRows meets this because its area is cut out of `to`.
        const int64_t num = (int64_t{2} * offset + 1) * fromSize;
        whole_ = num / den_;
        rest_ = num % den_;
    }
    int Texel() const { return static_cast<int>(whole_); }
    void Next() {
        whole_ += wholeStep_;
        rest_ += restStep_;
        // One subtraction is enough, because rest_ and restStep_ are both below den_ before the
        // sum.
        if (rest_ >= den_) {
            rest_ -= den_;
            ++whole_;
        }
    }
    /// The texel `count` pixels on.
    int TexelAfter(int count) const {
        const int64_t rest = rest_ + restStep_ * count;
        return static_cast<int>(whole_ + wholeStep_ * count + rest / den_);
    }

private:
    int64_t den_, wholeStep_, restStep_;
    int64_t whole_ = 0, rest_ = 0;
};

// Each row of the pixels `area` of `to` gets the row of `from` under it,
// sampled to one texel a pixel: `rowOp(texels, pixels, count)`.
template <class RowOp>
void CopyRows(const PixelTarget& target, const IntRect& area, const PixelSource& source,
              const IntRect& from, const IntRect& to, RowOp rowOp) {
    const Sampling sx(area.x - to.x, from.w, to.w);
    Sampling sy(area.y - to.y, from.h, to.h);
    // The samples of the first and last pixels bound all of them; a source
    // rectangle past the texture's edge takes its edge texels.
    const bool inside =
        from.x + sx.Texel() >= 0 && from.x + sx.TexelAfter(area.w - 1) < source.width &&
        from.y + sy.Texel() >= 0 && from.y + sy.TexelAfter(area.h - 1) < source.height;
    // At equal widths pixel i takes texel i, so the source row itself can be handed on. Heights
    // may still differ, since rows are picked one by one.
    const bool oneToOne = inside && from.w == to.w;
    const auto clampTo = [](int v, int size) { return std::clamp(v, 0, size - 1); };
    // Every row samples the same columns; a row of the source under several
    // rows of pixels (a stretch) is sampled once.
    thread_local std::vector<uint32_t> sampled;
    thread_local std::vector<int> columns;
    if (!oneToOne) {
        if (sampled.size() < static_cast<size_t>(area.w)) {
            sampled.resize(static_cast<size_t>(area.w));
            columns.resize(static_cast<size_t>(area.w));
        }
        Sampling px = sx;
        for (int i = 0; i < area.w; ++i, px.Next())
            columns[static_cast<size_t>(i)] =
                inside ? from.x + px.Texel() : clampTo(from.x + px.Texel(), source.width);
    }
    // Rows are 0 or more once checked or clamped, so -1 forces the first row to be sampled.
    int sampledRow = -1;
    for (int y = area.y; y < area.y + area.h; ++y, sy.Next()) {
        const int row = inside ? from.y + sy.Texel() : clampTo(from.y + sy.Texel(), source.height);
        const uint32_t* src = source.pixels + static_cast<ptrdiff_t>(row) * source.stride;
        uint32_t* dst = target.pixels + static_cast<ptrdiff_t>(y) * target.stride + area.x;
        if (oneToOne) {
            rowOp(src + from.x + sx.Texel(), dst, area.w);
            continue;
        }
        if (row != sampledRow) {
            for (int i = 0; i < area.w; ++i) sampled[i] = src[columns[static_cast<size_t>(i)]];
            sampledRow = row;
        }
        rowOp(sampled.data(), dst, area.w);
    }
}

#if defined(__SSE2__)
// Four pixels at a time, two to a register of 16-bit channels.
inline __m128i Div255(__m128i x) {
    // Rounds as Mul does, per channel. The logical shift matters: products above 32767 would count
    // as negative in a signed one.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// The alpha of each of the two pixels in all four of its channels.
inline __m128i Alphas(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xff), 0xff);
}

// The alpha channels of two pixels of 16-bit channels.
inline __m128i AlphaLanes() {
    return _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
}

// Blends two unpacked pixels, tinting first so that the alpha used already includes the tint's.
// Sums stay unclamped in 16 bits for the caller's saturating pack.
template <BlendMode Mode, bool Tinted>
inline __m128i Blend2(__m128i s, __m128i d, __m128i tint) {
    if constexpr (Tinted) s = Div255(_mm_mullo_epi16(s, tint));
    const __m128i a = Alphas(s);
    if constexpr (Mode == BlendMode::Opaque) {
        return s;
    } else if constexpr (Mode == BlendMode::Alpha) {
        // Colour times alpha, alpha itself, plus what shows through.
        const __m128i p = Div255(_mm_mullo_epi16(s, _mm_or_si128(a, AlphaLanes())));
        const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
        return _mm_add_epi16(p, Div255(_mm_mullo_epi16(d, rest)));
    } else {
        // Colour times alpha added (saturated when packed); alpha stays.
        const __m128i p = Div255(_mm_mullo_epi16(s, _mm_andnot_si128(AlphaLanes(), a)));
        // p has 0 in its alpha lanes, so d's alpha passes through; a colour lane can reach 510
        // here.
        return _mm_add_epi16(p, d);
    }
}
#endif

template <BlendMode Mode, bool Tinted>
void BlendRow(const uint32_t* src, uint32_t* dst, int n, const Tint& tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint16 = _mm_set_epi16(
        static_cast<int16_t>(tint.a), static_cast<int16_t>(tint.r), static_cast<int16_t>(tint.g),
        static_cast<int16_t>(tint.b), static_cast<int16_t>(tint.a), static_cast<int16_t>(tint.r),
        static_cast<int16_t>(tint.g), static_cast<int16_t>(tint.b));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if constexpr (Mode != BlendMode::Opaque) {
            const __m128i alpha = _mm_and_si128(s, alphaMask);
            // A mask of 0xffff means all four alphas are 0. The test may come before the tint
            // because 0 times a factor is still 0.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;  // all clear
            // Left out with a tint, which could change the texel, and for Additive, which needs
            // the destination even under opaque texels.
            if constexpr (Mode == BlendMode::Alpha && !Tinted) {
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);  // all opaque
                    continue;
                }
            }
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo =
            Blend2<Mode, Tinted>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint16);
        const __m128i hi =
            Blend2<Mode, Tinted>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        uint32_t s = src[i];
        if constexpr (Mode == BlendMode::Opaque) {
            dst[i] = Tinted ? tint(s) : s;
            continue;
        }
        if ((s >> 24) == 0) continue;
        if constexpr (Tinted) s = tint(s);
        // Read after the tint, which can round a faint alpha to 0: alpha 1 with tint alpha 100
        // gives (100 + 128) >> 8 = 0. Over expects 1 to 254, so both ends are split off below.
        const uint32_t a = s >> 24;
        if constexpr (Mode == BlendMode::Alpha) {
            if (a == 255)
                dst[i] = s;
            else if (a != 0)
                dst[i] = Over(s, a, dst[i]);
        } else {
            if (a != 0) dst[i] = Add(s, a, dst[i]);
        }
    }
}

template <BlendMode Mode>
void CopyWith(const PixelTarget& target, const IntRect& area, const PixelSource& source,
              const IntRect& from, const IntRect& to, const Tint& tint, bool tinted) {
    if (tinted) {
        CopyRows(target, area, source, from, to, [&tint](const uint32_t* s, uint32_t* d, int n) {
            BlendRow<Mode, true>(s, d, n, tint);
        });
    } else {
        CopyRows(target, area, source, from, to, [&tint](const uint32_t* s, uint32_t* d, int n) {
            BlendRow<Mode, false>(s, d, n, tint);
        });
    }
}

// `count` pixels of `dst` under the colour `packed` (ARGB), blended.
void FillRow(uint32_t* dst, int count, uint32_t packed, BlendMode blend) {
    // With Alpha the caller must pass an alpha of 1 to 254, the range Over takes; SoftwareFill
    // writes 255 directly and drops 0.
    const uint32_t a = packed >> 24;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(packed)), zero);
    const __m128i alpha = Alphas(colour);
    // The colour times its alpha is the same for every pixel, so it is worked out once per row.
    __m128i p;
    if (blend == BlendMode::Alpha)
        p = Div255(_mm_mullo_epi16(colour, _mm_or_si128(alpha, AlphaLanes())));
    else
        p = Div255(_mm_mullo_epi16(colour, _mm_andnot_si128(AlphaLanes(), alpha)));
    const __m128i rest =
        blend == BlendMode::Alpha ? _mm_sub_epi16(_mm_set1_epi16(255), alpha) : _mm_set1_epi16(255);
    for (; x + 4 <= count; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        __m128i lo = _mm_unpacklo_epi8(d, zero);
        __m128i hi = _mm_unpackhi_epi8(d, zero);
        if (blend == BlendMode::Alpha) {
            lo = Div255(_mm_mullo_epi16(lo, rest));
            hi = Div255(_mm_mullo_epi16(hi, rest));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                         _mm_packus_epi16(_mm_add_epi16(lo, p), _mm_add_epi16(hi, p)));
    }
#endif
    for (; x < count; ++x)
        dst[x] = blend == BlendMode::Alpha ? Over(packed, a, dst[x]) : Add(packed, a, dst[x]);
}

}  // namespace

bool Intersect(IntRect& r, const IntRect& with) {
    const int x0 = std::max(r.x, with.x);
    const int y0 = std::max(r.y, with.y);
    const int x1 = std::min(r.x + r.w, with.x + with.w);
    const int y1 = std::min(r.y + r.h, with.y + with.h);
    // Right and bottom edges are exclusive, so rectangles that merely touch do not overlap: x 0 to
    // 10 against 10 to 15 gives x0 = x1 = 10. An empty rectangle fails here too.
    if (x1 <= x0 || y1 <= y0) return false;
    r = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void SoftwareCopy(const PixelTarget& target, const IntRect& clip, const PixelSource& source,
                  const IntRect& from, const IntRect& to, Rgba8 color, BlendMode blend) {
    // Sampling divides by the size of `to`, and clamping to an edge texel needs at least one
    // texel, so empty sizes end here. A colour of alpha 0 draws nothing, whatever the blend.
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0 || source.width <= 0 ||
        source.height <= 0 || color.a == 0)
        return;
    // `area` is clipped while `to` stays whole, because the scale and the texel under each pixel
    // derive from it.
    IntRect area = to;
    if (!Intersect(area, clip) || !Intersect(area, {0, 0, target.width, target.height})) return;
    const bool tinted = !(color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255);
    const Tint tint{color.r, color.g, color.b, color.a};
    switch (blend) {
        case BlendMode::Opaque:
            if (!tinted) {
                CopyRows(target, area, source, from, to, [](const uint32_t* s, uint32_t* d, int n) {
                    std::memcpy(d, s, static_cast<size_t>(n) * 4);
                });
                return;
            }
            CopyWith<BlendMode::Opaque>(target, area, source, from, to, tint, true);
            return;
        case BlendMode::Alpha:
            CopyWith<BlendMode::Alpha>(target, area, source, from, to, tint, tinted);
            return;
        case BlendMode::Additive:
            CopyWith<BlendMode::Additive>(target, area, source, from, to, tint, tinted);
            return;
    }
}

// For each row, solves for the run of pixels whose centres fall inside the turned rectangle, steps
// through the source along that run into a scratch row, then blends it.
void SoftwareCopyTurned(const PixelTarget& target, const IntRect& clip, const PixelSource& source,
                        const TurnedQuad& quad, Rgba8 color, BlendMode blend, const IntRect* only) {
    const FRect& from = quad.from;
    const float hx = quad.where.w * 0.5f;
    const float hy = quad.where.h * 0.5f;
    if (color.a == 0 || hx <= 0 || hy <= 0 || from.w <= 0 || from.h <= 0 || source.width <= 0 ||
        source.height <= 0)
        return;
    const double rad = static_cast<double>(quad.degrees) * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(rad);
    const double sn = std::sin(rad);
    const double cx = quad.where.x + hx;
    const double cy = quad.where.y + hy;
    // The rows and columns the turned corners reach, within the clip.
    const double ex = std::fabs(cs) * hx + std::fabs(sn) * hy;
    const double ey = std::fabs(sn) * hx + std::fabs(cs) * hy;
    IntRect area{static_cast<int>(std::floor(cx - ex)), static_cast<int>(std::floor(cy - ey)), 0,
                 0};
    area.w = static_cast<int>(std::ceil(cx + ex)) - area.x;
    area.h = static_cast<int>(std::ceil(cy + ey)) - area.y;
    if (!Intersect(area, clip) || !Intersect(area, {0, 0, target.width, target.height})) return;

    // A pixel's centre, taken back into the rectangle's own axes (X along
    // its width, Y along its height, both from its centre), is
    // X = t cs + s sn and Y = s cs - t sn for t, s its offsets from the
    // centre; it is drawn when -hx <= X < hx and -hy <= Y < hy.
    const double texelsPerX = from.w / (2.0 * hx);
    const double texelsPerY = from.h / (2.0 * hy);
    // The texels that `from` touches even in part, cut to the texture: x 2.5 and width 3 give
    // columns 2 to 5.
    const int firstColumn = std::max(0, static_cast<int>(std::floor(from.x)));
    const int lastColumn =
        std::min(source.width - 1, static_cast<int>(std::ceil(from.x + from.w)) - 1);
    const int firstRow = std::max(0, static_cast<int>(std::floor(from.y)));
    const int lastRow =
        std::min(source.height - 1, static_cast<int>(std::ceil(from.y + from.h)) - 1);
    if (lastColumn < firstColumn || lastRow < firstRow) return;
    const bool tinted = !(color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255);
    const Tint tint{color.r, color.g, color.b, color.a};
    thread_local std::vector<uint32_t> sampled;
    if (sampled.size() < static_cast<size_t>(area.w)) sampled.resize(static_cast<size_t>(area.w));
    // The range of t (x offsets) where lo <= k t + m < hi.
    const auto within = [](double k, double m, double lo, double hi, double& t0, double& t1) {
        // With k near 0 the value is m for every t, so the whole range stays or none does. 1 and 0
        // mark an empty range, which a later call cannot reopen, as it can only raise t0 and lower
        // t1.
        if (std::fabs(k) < 1e-9) {
            if (m < lo || m >= hi) t0 = 1, t1 = 0;
            return;
        }
        double a = (lo - m) / k;
        double b = (hi - m) / k;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    };
    // `only` narrows the loops but not `area`, because a row's sampling start is taken from `area`
    // and must not shift.
    int rowsFrom = area.y;
    int rowsTo = area.y + area.h;
    if (only != nullptr) {
        rowsFrom = std::max(rowsFrom, only->y);
        rowsTo = std::min(rowsTo, only->y + only->h);
    }
    for (int y = rowsFrom; y < rowsTo; ++y) {
        const double s = y + 0.5 - cy;
        // These wide bounds do not reach the int conversions below: cos and sin cannot both be
        // near 0, so at least one call narrows them.
        double t0 = -1e30;
        double t1 = 1e30;
        within(cs, s * sn, -hx, hx, t0, t1);
        within(-sn, s * cs, -hy, hy, t0, t1);
        if (t1 < t0) continue;
        // Pixel x has its centre at x + 0.5, hence the 0.5 taken off; ceil makes the end
        // exclusive. With cx = 10 and t from -4 to 4 this gives 6 up to 14, so pixels 6 to 13.
        const int start = std::max(area.x, static_cast<int>(std::ceil(cx + t0 - 0.5)));
        int x1 = std::min(area.x + area.w, static_cast<int>(std::ceil(cx + t1 - 0.5)));
        int x0 = start;
        if (only != nullptr) {
            x0 = std::max(x0, only->x);
            x1 = std::min(x1, only->x + only->w);
        }
        if (x1 <= x0) continue;
        const double t = start + 0.5 - cx;
        const double u = (t * cs + s * sn + hx) * texelsPerX;
        const double v = (s * cs - t * sn + hy) * texelsPerY;
        // Texel places in 16.16 fixed point along the row (a row is at most
        // a few thousand pixels, so the steps' rounding stays far below a texel).
        const auto fixed = [](double value) {
            return static_cast<int64_t>(std::floor(value * 65536.0));
        };
        int64_t tu = fixed(quad.flipX ? from.x + from.w - u : from.x + u);
        int64_t tv = fixed(quad.flipY ? from.y + from.h - v : from.y + v);
        // One pixel to the right changes X by cs and Y by -sn. A flip measures from the far edge
        // of `from`, so its step changes sign too.
        const int64_t du = fixed(quad.flipX ? -cs * texelsPerX : cs * texelsPerX);
        const int64_t dv = fixed(quad.flipY ? sn * texelsPerY : -sn * texelsPerY);
        // Stepped on to the first pixel drawn, as if each pixel before it was.
        tu += du * (x0 - start);
        // Multiplying the rounded integer step gives the same bits as adding it that many times,
        // so `only` does not alter a texel.
        tv += dv * (x0 - start);
        // The shift drops the 16 fraction bits, and the clamp catches places that rounding put
        // just outside `from`.
        for (int i = 0; i < x1 - x0; ++i, tu += du, tv += dv) {
            const int column =
                static_cast<int>(std::clamp<int64_t>(tu >> 16, firstColumn, lastColumn));
            const int row = static_cast<int>(std::clamp<int64_t>(tv >> 16, firstRow, lastRow));
            sampled[static_cast<size_t>(i)] =
                source.pixels[static_cast<ptrdiff_t>(row) * source.stride + column];
        }
        uint32_t* dst = target.pixels + static_cast<ptrdiff_t>(y) * target.stride + x0;
        const int n = x1 - x0;
        switch (blend) {
            case BlendMode::Opaque:
                if (tinted)
                    BlendRow<BlendMode::Opaque, true>(sampled.data(), dst, n, tint);
                else
                    std::memcpy(dst, sampled.data(), static_cast<size_t>(n) * 4);
                break;
            case BlendMode::Alpha:
                if (tinted)
                    BlendRow<BlendMode::Alpha, true>(sampled.data(), dst, n, tint);
                else
                    BlendRow<BlendMode::Alpha, false>(sampled.data(), dst, n, tint);
                break;
            case BlendMode::Additive:
                if (tinted)
                    BlendRow<BlendMode::Additive, true>(sampled.data(), dst, n, tint);
                else
                    BlendRow<BlendMode::Additive, false>(sampled.data(), dst, n, tint);
                break;
        }
    }
}

void SoftwareFill(const PixelTarget& target, const IntRect& clip, const IntRect* rects, int count,
                  Rgba8 color, BlendMode blend) {
    const uint32_t a = color.a;
    const uint32_t packed =
        (a << 24) | (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | uint32_t{color.b};
    const bool replace = blend == BlendMode::Opaque || (blend == BlendMode::Alpha && a == 255);
    // Opaque still writes a colour of alpha 0; the blended modes would change nothing with it.
    if (!replace && a == 0) return;
    IntRect screen{0, 0, target.width, target.height};
    if (!Intersect(screen, clip)) return;
    for (int i = 0; i < count; ++i) {
        IntRect area = rects[i];
        // Rectangles are drawn in turn, so with blending a pixel under two of them is blended
        // twice.
        if (!Intersect(area, screen)) continue;
        for (int y = area.y; y < area.y + area.h; ++y) {
            uint32_t* dst = target.pixels + static_cast<ptrdiff_t>(y) * target.stride + area.x;
            if (replace) {
                std::fill(dst, dst + area.w, packed);
            } else {
                FillRow(dst, area.w, packed, blend);
            }
        }
    }
}

}  // namespace platform
