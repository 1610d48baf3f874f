#pragma once
// The colour check: every object kind and gizmo measured as the game draws
// it (its sprite, tinted, over its universe's background), seen by each
// colour-vision mode (Machado et al. 2009, severity 1.0, on linear RGB), and
// the CIEDE2000 difference of every pair that can meet on screen.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/accessibility/accessibility_options.h"
#include "game/accessibility/colour_palette.h"
#include "game/accessibility/colour_science.h"
#include "game/gizmos/gizmo_type.h"

namespace game {
struct Config;
}

namespace colourcheck {

constexpr int kModeCount = 4;
constexpr std::array<game::ColourVisionMode, kModeCount> kModes = {
    game::ColourVisionMode::Normal, game::ColourVisionMode::Protanopia,
    game::ColourVisionMode::Deuteranopia, game::ColourVisionMode::Tritanopia};

/// Where the colours come from: the shipped palette, or a candidate.
struct Palette {
    std::function<engine::Color(game::ColourVisionMode, int kindId, engine::Color configured)>
        object;
    std::function<engine::Color(game::ColourVisionMode, game::GizmoType)> gizmo;
};
Palette ShippedPalette();

struct Options {
    /// Kinds at most this many steps apart in the chain are on screen
    /// together at full size (the top kind is 120 units wide, 1.6 times the
    /// next; seven steps down an object is below 5 units and merges by itself).
    int chainSteps = 6;
    /// Every checked pair's CIEDE2000 difference must reach this in the
    /// three colour-vision modes...
    double threshold = 10;
    /// ...and this in Normal, which is the configuration's own colours, kept
    /// as they are: a floor that catches two kinds made alike.
    double normalThreshold = 4;
    double ThresholdOf(game::ColourVisionMode mode) const {
        return mode == game::ColourVisionMode::Normal ? normalThreshold : threshold;
    }
    /// Pixels across each sprite is sampled at (the sprites are 256).
    int sampleSize = 128;
    /// Every two HUD role colours (buttons side by side in a dialog) must be
    /// this far apart in the colour-vision modes...
    double roleThreshold = 20;
    /// ...and this in Normal, the HUD's own colours (its closest pair is the
    /// blue and the grey, whose labels say what they do).
    double normalRoleThreshold = 10;
    double RoleThresholdOf(game::ColourVisionMode mode) const {
        return mode == game::ColourVisionMode::Normal ? normalRoleThreshold : roleThreshold;
    }
};

/// One thing measured: an object kind or a gizmo kind.
struct Swatch {
    std::string label;
    bool gizmo = false;
    int kindId = -1;                                   ///< objects
    game::GizmoType gizmoType{};                       ///< gizmos
    std::array<game::colour::Lab, kModeCount> seen{};  ///< its mean colour as each mode sees it
};

struct Pair {
    int a = -1;  ///< indices into Report::swatches
    int b = -1;
    double deltaE = 0;
};

struct ModeResult {
    game::ColourVisionMode mode{};
    std::vector<Pair> pairs;  ///< every checked pair
    Pair worstObjects;        ///< smallest object pair
    Pair worstGizmos;         ///< smallest gizmo pair
    int below = 0;            ///< pairs under the threshold
};

struct Report {
    Options options;
    std::vector<Swatch> swatches;
    std::array<ModeResult, kModeCount> modes;
    bool Passed() const;
};

/// The HUD's role colours as each mode sees them: flat colours, as the
/// buttons and meters are drawn, every two of them paired.
struct RoleReport {
    double threshold = 0;  ///< colour-vision modes
    double normalThreshold = 0;
    std::vector<game::UiRole> roles;
    std::vector<std::array<uint32_t, kModeCount>> shown;  ///< per role, per mode: 0xRRGGBB
    std::array<std::vector<Pair>, kModeCount> pairs;      ///< a and b index roles
    std::array<Pair, kModeCount> worst;
    std::array<int, kModeCount> below{};
    bool Passed() const;
};
using RolePalette = std::function<engine::Color(game::ColourVisionMode, game::UiRole)>;
RoleReport RunRoleCheck(const RolePalette& palette, const Options& options);
std::string FormatRoleReport(const RoleReport& report);
/// A seeded local search for the role colours of the three deficiency
/// modes, from the Normal ones, keeping each near its Normal colour and its
/// lightness (the labels on the buttons are white).
std::string DesignRoles(const Options& options, int iterations);
/// A role's name as the tables print it.
std::string RoleName(game::UiRole role);

/// Measures the configuration's kinds and the gizmos with `palette`.
Report RunColourCheck(const game::Config& config, const Palette& palette, const Options& options);

/// The report as Markdown: a summary table per mode and the weakest pairs.
std::string FormatReport(const Report& report, int weakestShown);

/// Prints a palette search's result: tables for the deficiency modes,
/// found from the shipped ones by a seeded local search that keeps colours
/// near the Normal ones while raising the smallest pair. For developers
/// choosing colours; the game never runs it.
std::string DesignPalette(const game::Config& config, const Options& options, int iterations);

}  // namespace colourcheck
