/*
 * Converts colours and measures how far apart they look, with pure functions and no shared state.
 * A comparison goes from encoded sRGB to linear light, optionally through Simulate for a viewer's
 * mode, then to L*a*b* and into DeltaE2000. The order matters: Simulate and LinearToLab expect
 * linear light and cannot tell when they are given encoded values.
 */
#include "game/accessibility/colour_science.h"

#include <algorithm>
#include <cmath>

namespace game::colour {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

constexpr Matrix kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Machado et al. 2009, table of severity 1.0.
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
// Each row sums to about 1, so greys stay grey: 0.367322 + 0.860646 - 0.227968 = 1.
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia{{{1.255528f, -0.076749f, -0.178779f},
                              {-0.078411f, 0.930809f, 0.147602f},
                              {0.004733f, 0.691367f, 0.303900f}}};

constexpr double kPi = 3.14159265358979323846;

double Deg(double rad) {
    return rad * 180 / kPi;
}
double Rad(double deg) {
    return deg * kPi / 180;
}

// The cube root is too steep near zero, so below about 0.00886 a straight line takes over and
// meets it at the threshold. Zero gives 16/116, which makes L exactly 0 for black in LinearToLab.
double LabF(double t) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16) / 116;
}

}  // namespace

float SrgbToLinear(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // A short linear piece near black, then a power curve: an encoded 0.5 is about 0.214 in linear
    // light.
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

Rgb SrgbToLinear(Rgb c) {
    return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)};
}

const Matrix& SimulationMatrix(ColourVisionMode mode) {
    switch (mode) {
        case ColourVisionMode::Protanopia:
            return kProtanopia;
        case ColourVisionMode::Deuteranopia:
            return kDeuteranopia;
        case ColourVisionMode::Tritanopia:
            return kTritanopia;
        // Normal and any unknown value leave the colour unchanged.
        default:
            return kIdentity;
    }
}

Rgb Simulate(ColourVisionMode mode, Rgb c) {
    const Matrix& m = SimulationMatrix(mode);
    auto row = [&](int i) {
        const auto& r = m[static_cast<size_t>(i)];
        // The rows have negative weights and weights above 1, so results can leave the range: pure
        // green under Protanopia gives a red of 1.052583, cut to 1, and pure blue gives -0.204868,
        // cut to 0.
        return std::clamp(r[0] * c.r + r[1] * c.g + r[2] * c.b, 0.0f, 1.0f);
    };
    return {row(0), row(1), row(2)};
}

Lab LinearToLab(Rgb c) {
    const double x = 0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = 0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b;
    // Dividing by the D65 white makes all three ratios 1 for white, which comes out as L 100 with
    // a and b at 0.
    const double fx = LabF(x / 0.95047);
    const double fy = LabF(y / 1.0);
    const double fz = LabF(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference formula".
double DeltaE2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p.a, p.b);
    const double c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches the a axis for dull colours: g is 0.5 at zero chroma, a factor of 1.5, and falls
    // towards 0 for vivid ones.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a;
    const double a2 = (1 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b);
    const double cp2 = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        // A pure grey has no hue; 0 is used, and the hue mean below depends on that.
        if (a == 0 && b == 0) return 0.0;
        double h = Deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1);
    const double h2 = hue(q.b, a2);

    const double dL = q.L - p.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 degrees is -340, which becomes 20.
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    // Turns the angle into a distance scaled by chroma, so the same hue step counts less near
    // grey.
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Rad(dh / 2));

    const double lMean = (p.L + q.L) / 2;
    const double cMean = (cp1 + cp2) / 2;
    // If either colour is grey its hue is 0, so the plain sum is already the other colour's hue
    // and must not be halved.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        // The mean must lie on the shorter arc: 350 and 10 differ by 340 and sum to 360, so the
        // result is 0, not 180.
        if (std::fabs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Rad(hMean - 30)) + 0.24 * std::cos(Rad(2 * hMean)) +
                     0.32 * std::cos(Rad(3 * hMean + 6)) - 0.20 * std::cos(Rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    const double l50 = (lMean - 50) * (lMean - 50);
    // The lightness weight is 1 at a mean of 50 and grows towards black and white, to about 1.75
    // at 100.
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cMean;
    const double sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(Rad(2 * dTheta)) * rc;
    const double l = dL / sl;
    const double c = dC / sc;
    const double h = dH / sh;
    // The cross term acts mainly around hue 275, the blues. rt stays between -2 and 0, so the sum
    // under the root cannot go negative beyond rounding.
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

}  // namespace game::colour
