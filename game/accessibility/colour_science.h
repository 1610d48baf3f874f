#pragma once
// Colour arithmetic for the colour-vision check: sRGB and linear light, CIE
// L*a*b* (D65), the CIEDE2000 difference, and the simulation of the three
// dichromacies (Machado, Oliveira and Fernandes 2009, severity 1.0).

#include <array>

#include "game/accessibility/accessibility_options.h"

namespace game::colour {

/// Three channels, 0..1: sRGB-encoded or linear light, as the name says.
struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

struct Lab {
    double L = 0;
    double a = 0;
    double b = 0;
};

float SrgbToLinear(float v);
float LinearToSrgb(float v);
Rgb SrgbToLinear(Rgb c);

/// How a viewer with `mode` sees a linear-light colour (Normal: unchanged).
/// Machado's matrices work on linear RGB; the result is clamped to 0..1.
Rgb Simulate(ColourVisionMode mode, Rgb linear);

/// The 3x3 matrix used for `mode` (rows), identity for Normal.
const std::array<std::array<float, 3>, 3>& SimulationMatrix(ColourVisionMode mode);

/// CIE L*a*b* of a linear-light sRGB colour, D65 white.
Lab LinearToLab(Rgb linear);

/// CIEDE2000 colour difference (kL = kC = kH = 1).
double DeltaE2000(const Lab& x, const Lab& y);

}  // namespace game::colour
