#include <gtest/gtest.h>

#include "game/accessibility/colour_science.h"

namespace {

using game::ColourVisionMode;
namespace colour = game::colour;

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data, with their published differences.
TEST(ColourScience, DeltaE2000MatchesThePublishedPairs) {
    struct Case {
        colour::Lab x, y;
        double expected;
    };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(colour::DeltaE2000(c.x, c.y), c.expected, 1e-4);
        EXPECT_NEAR(colour::DeltaE2000(c.y, c.x), c.expected, 1e-4);
    }
}

TEST(ColourScience, LabOfWhiteAndMiddleGrey) {
    const colour::Lab white = colour::LinearToLab({1, 1, 1});
    EXPECT_NEAR(white.L, 100, 0.01);
    EXPECT_NEAR(white.a, 0, 0.01);
    EXPECT_NEAR(white.b, 0, 0.01);
    // sRGB 119 is the grey of L* 50.
    const float v = colour::SrgbToLinear(119.0f / 255);
    EXPECT_NEAR(colour::LinearToLab({v, v, v}).L, 50, 0.1);
}

// A dichromat sees greys as greys; Normal sees everything as it is; red and
// green that anyone else tells apart meet for the red-green modes only.
TEST(ColourScience, SimulationKeepsGreysAndMergesTheModesConfusionColours) {
    const colour::Rgb red = colour::SrgbToLinear({0.85f, 0.25f, 0.2f});
    const colour::Rgb green = colour::SrgbToLinear({0.3f, 0.5f, 0.2f});
    struct Case {
        ColourVisionMode mode;
        bool redMeetsGreen;
    };
    for (const Case c :
         {Case{ColourVisionMode::Normal, false}, Case{ColourVisionMode::Protanopia, true},
          Case{ColourVisionMode::Deuteranopia, true}, Case{ColourVisionMode::Tritanopia, false}}) {
        for (float g : {0.0f, 0.2f, 0.5f, 1.0f}) {
            const colour::Rgb seen = colour::Simulate(c.mode, {g, g, g});
            EXPECT_NEAR(seen.r, g, 1e-3);
            EXPECT_NEAR(seen.g, g, 1e-3);
            EXPECT_NEAR(seen.b, g, 1e-3);
        }
        const double d = colour::DeltaE2000(colour::LinearToLab(colour::Simulate(c.mode, red)),
                                            colour::LinearToLab(colour::Simulate(c.mode, green)));
        if (c.redMeetsGreen) {
            EXPECT_LT(d, 12) << game::EnumName(c.mode);
        } else {
            EXPECT_GT(d, 40) << game::EnumName(c.mode);
        }
    }
}

}  // namespace
