/*
 * Measures how well the game's colours can be told apart under each colour-vision mode, and
 * searches for better ones. For object and gizmo kinds, a subject is prepared from the
 * configuration, each item is drawn over its background, passed through the simulation of the mode
 * and turned into a Lab colour, and listed pairs are compared by CIEDE2000. The HUD roles take the
 * same path as flat colours, with every two of them paired. The checks fill reports that the
 * format functions turn into Markdown tables. The design functions start from the shipped colours,
 * change one at a time at random, and print the result as text for a palette source.
 */
#include "apps/mergeverse-colours/colour_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

#include "engine/render/sprite.h"
#include "game/accessibility/colour_palette.h"
#include "game/art/sprite_catalog.h"
#include "game/config/config.h"

namespace colourcheck {
namespace {

using game::ColourVisionMode;
using game::GizmoType;
namespace colour = game::colour;

// A sprite's pixels that count as its body (alpha of at least one half),
// sRGB 0..1 and alpha.
struct Pixel {
    float r, g, b, a;
};
using Samples = std::vector<Pixel>;

// Owns the sprite registry and caches the sampled body of each sprite. Items keep pointers into
// that cache, so the sampler must outlive any Subject prepared with it.
class SpriteSampler {
public:
    explicit SpriteSampler(int size) : size_(size) { game::RegisterGameSprites(registry_); }

    const Samples& Body(const std::string& name) {
        // The references handed out stay valid as more sprites are added, because std::map does
        // not move its nodes. A hash table with open addressing or a vector would break the items.
        auto it = bodies_.find(name);
        if (it != bodies_.end()) return it->second;
        Samples out;
        if (const engine::Sprite* sprite = registry_.Find(name)) {
            const engine::Image& image = sprite->Pixels();
            // The same stride serves both axes, so the aspect ratio is kept. An image 256 wide
            // with a size of 48 gives 256 / 48 = 5, that is 52 samples in a row. A small image
            // gives a stride of 1, and the inner max avoids a division by zero.
            const int step = std::max(1, image.width / std::max(1, size_));
            for (int y = 0; y < image.height; y += step)
                for (int x = 0; x < image.width; x += step) {
                    const uint8_t* p = image.At(x, y);
                    // Faint edge and glow pixels are left out, since they would pull the mean
                    // toward the background.
                    if (p[3] < 128) continue;
                    out.push_back({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
                }
        }
        // An unknown sprite is cached as an empty body, which Drawn takes as a plain patch of the
        // tint.
        return bodies_.emplace(name, std::move(out)).first->second;
    }

    /// The mean sRGB colour of a whole sprite (a background).
    colour::Rgb Mean(const std::string& name) {
        colour::Rgb sum;
        const engine::Sprite* sprite = registry_.Find(name);
        // A dark blue stands in when the sprite is not found, so the check can go on.
        if (sprite == nullptr) return {0.05f, 0.06f, 0.12f};
        const engine::Image& image = sprite->Pixels();
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = image.At(x, y);
                r += p[0];
                g += p[1];
                b += p[2];
            }
        // The 255 brings the byte sums to 0..1 in the same division that takes the mean.
        const double n = 255.0 * image.width * image.height;
        sum = {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n)};
        return sum;
    }

private:
    int size_;
    engine::SpriteRegistry registry_;
    std::map<std::string, Samples> bodies_;
};

// The mean linear colour of `body` drawn in `tint` over `backdrop` (sRGB):
// the renderer multiplies the sprite's bytes by the tint and blends by alpha.
colour::Rgb Drawn(const Samples& body, colour::Rgb tint, colour::Rgb backdrop) {
    if (body.empty()) return colour::SrgbToLinear(tint);
    double r = 0, g = 0, b = 0;
    for (const Pixel& p : body) {
        r += colour::SrgbToLinear(p.a * p.r * tint.r + (1 - p.a) * backdrop.r);
        g += colour::SrgbToLinear(p.a * p.g * tint.g + (1 - p.a) * backdrop.g);
        b += colour::SrgbToLinear(p.a * p.b * tint.b + (1 - p.a) * backdrop.b);
    }
    const double n = static_cast<double>(body.size());
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n)};
}

colour::Rgb ToRgb(engine::Color c) {
    return {c.r, c.g, c.b};
}

// How each gizmo kind is drawn: its coloured picture and how far its tint
// is moved toward white there (the templates' recipe).
struct GizmoLook {
    GizmoType type;
    const char* label;
    const char* sprite;
    float towardWhite;
};
// The order here is the order of the gizmos in the subject, in the report and in the printed
// palette. The lazer and the energy beam share a sprite, a backdrop and a white share of 0, so
// only their palette tints can tell them apart.
const std::vector<GizmoLook>& GizmoLooks() {
    static const std::vector<GizmoLook> looks = {
        {GizmoType::Bumper, "bumper", "gizmo-bumper", 0},
        {GizmoType::Lazer, "lazer", "gizmo-beam", 0},
        {GizmoType::ArcSlicer, "arc slicer", "gizmo-slicer-hub", 0.25f},
        {GizmoType::DirectionalWall, "deflector", "gizmo-deflector", 0},
        {GizmoType::SpeedPad, "speed pad", "gizmo-speed-pad", 0},
        {GizmoType::Slide, "slide", "gizmo-slide", 0},
        {GizmoType::EnergyBox, "energy box", "gizmo-energy-box", 0},
        {GizmoType::FlyTrap, "fly trap", "gizmo-fly-trap", 0},
        {GizmoType::EnergyBeam, "energy beam", "gizmo-beam", 0},
        {GizmoType::Flywheel, "flywheel", "gizmo-flywheel", 0},
        {GizmoType::PulseLazer, "pulse lazer", "gizmo-pulse-lazer", 0},
        {GizmoType::SonicPulse, "sonic pulse", "gizmo-sonic-pulse", 0},
        {GizmoType::Seeker, "seeker", "gizmo-seeker", 0},
    };
    return looks;
}

// With a share of 0.25, a tint of (0.2, 0.4, 0.8) becomes (0.4, 0.55, 0.85); a share of 0 leaves
// it as it is.
colour::Rgb GizmoTintRgb(engine::Color tint, float towardWhite) {
    return ToRgb(engine::Color::Lerp(tint, engine::Color::White(), towardWhite));
}

// Everything the check and the search need about one configuration.
struct Subject {
    // For a gizmo, kindId stays -1 and configured is unused; for an object, type and towardWhite
    // are unused. The body pointer is borrowed from the sampler.
    struct Item {
        std::string label;
        bool gizmo = false;
        int kindId = -1;
        GizmoType type{};
        float towardWhite = 0;
        engine::Color configured;
        const Samples* body = nullptr;
        colour::Rgb backdrop;
    };
    std::vector<Item> items;
    std::vector<std::pair<int, int>> pairs;
};

// Shortens a label only when the prefix stands at the very start: "obj-star" becomes "star", while
// other names pass through whole.
std::string FamilyOf(const std::string& sprite) {
    return sprite.rfind("obj-", 0) == 0 ? sprite.substr(4) : sprite;
}

// Builds one item per object row and one per gizmo look, then lists the pairs worth comparing.
// Objects are never paired with gizmos.
Subject Prepare(const game::Config& config, SpriteSampler& sampler, const Options& options) {
    Subject s;
    std::string gizmoBackdrop;
    for (const game::ObjectConfig& row : config.ObjectConfigList) {
        std::string backdrop;
        for (const game::UniverseBackgroundConfig& bg : config.UniverseBackgroundConfigList) {
            // Gizmos belong to no range, so they are all judged over the first background in the
            // list. It is picked up inside the object loop, before the range test can break out.
            if (gizmoBackdrop.empty()) gizmoBackdrop = bg.SpriteName;
            // Both ends of a range belong to it, and where ranges overlap the first one listed
            // wins.
            if (row.Id >= bg.RangeStart && row.Id <= bg.RangeEnd) {
                backdrop = bg.SpriteName;
                break;
            }
        }
        Subject::Item item;
        item.label = std::to_string(row.Id) + " " + FamilyOf(row.SpriteName);
        item.kindId = row.Id;
        item.configured = row.SpriteColor;
        item.body = &sampler.Body(row.SpriteName);
        item.backdrop = sampler.Mean(backdrop);
        s.items.push_back(item);
    }
    const int objects = static_cast<int>(s.items.size());
    const colour::Rgb gizmoBack = sampler.Mean(gizmoBackdrop);
    for (const GizmoLook& look : GizmoLooks()) {
        Subject::Item item;
        item.label = look.label;
        item.gizmo = true;
        item.type = look.type;
        item.towardWhite = look.towardWhite;
        item.body = &sampler.Body(look.sprite);
        item.backdrop = gizmoBack;
        s.items.push_back(item);
    }
    const int all = static_cast<int>(s.items.size());
    // Nearness goes by Id and not by place in the list. With chainSteps of 3, kinds 10 and 13 are
    // paired and kinds 10 and 14 are not.
    for (int i = 0; i < objects; ++i)
        for (int j = i + 1; j < objects; ++j)
            if (std::abs(s.items[static_cast<size_t>(j)].kindId -
                         s.items[static_cast<size_t>(i)].kindId) <= options.chainSteps)
                s.pairs.push_back({i, j});
    // Every two gizmos are compared: 13 looks give 13 * 12 / 2 = 78 pairs.
    for (int i = objects; i < all; ++i)
        for (int j = i + 1; j < all; ++j) s.pairs.push_back({i, j});
    return s;
}

// The object palette also receives the configured colour, while a gizmo's tint still has to be
// moved toward white as its template does.
colour::Rgb TintOf(const Subject::Item& item, const Palette& palette, ColourVisionMode mode) {
    if (item.gizmo) return GizmoTintRgb(palette.gizmo(mode, item.type), item.towardWhite);
    return ToRgb(palette.object(mode, item.kindId, item.configured));
}

// The simulation works on linear light, so it has to come after Drawn and before the step to Lab.
colour::Lab Seen(const Subject::Item& item, colour::Rgb tint, ColourVisionMode mode) {
    return colour::LinearToLab(colour::Simulate(mode, Drawn(*item.body, tint, item.backdrop)));
}

std::string ModeName(ColourVisionMode mode) {
    return game::EnumName(mode);
}

// Kinds outside the list show the colours of their sprite, so a search must not spend moves on
// them or print a tint for them.
bool IsTinted(GizmoType type) {
    const std::vector<GizmoType>& kinds = game::ColourPalette::TintedGizmos();
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

}  // namespace

// Wraps the game's own palette functions, so the check measures the same colours the game asks
// for.
Palette ShippedPalette() {
    return {game::ColourPalette::ObjectColour, game::ColourPalette::GizmoTint};
}

// Only the counts matter here; a pair exactly on the threshold was not counted and so passes.
bool Report::Passed() const {
    return std::all_of(modes.begin(), modes.end(),
                       [](const ModeResult& m) { return m.below == 0; });
}

// First computes how each item looks in each mode, then compares the pairs, so the costly pixel
// work is done once per item and mode however many pairs it is in.
Report RunColourCheck(const game::Config& config, const Palette& palette, const Options& options) {
    SpriteSampler sampler(options.sampleSize);
    const Subject subject = Prepare(config, sampler, options);
    Report report;
    report.options = options;
    // Swatches are added in the order of the items, which lets the pair indexes of the subject be
    // used on the report as well.
    for (const Subject::Item& item : subject.items) {
        Swatch swatch;
        swatch.label = item.label;
        swatch.gizmo = item.gizmo;
        swatch.kindId = item.kindId;
        swatch.gizmoType = item.type;
        for (size_t m = 0; m < kModes.size(); ++m)
            swatch.seen[m] = Seen(item, TintOf(item, palette, kModes[m]), kModes[m]);
        report.swatches.push_back(swatch);
    }
    for (size_t m = 0; m < kModes.size(); ++m) {
        ModeResult& result = report.modes[m];
        result.mode = kModes[m];
        // Larger than any real difference, so the first pair always replaces it. The strict
        // comparison below then keeps the earlier of two equal pairs.
        result.worstObjects.deltaE = result.worstGizmos.deltaE = 1e9;
        for (const auto& [a, b] : subject.pairs) {
            const Swatch& x = report.swatches[static_cast<size_t>(a)];
            const Swatch& y = report.swatches[static_cast<size_t>(b)];
            Pair pair{a, b, colour::DeltaE2000(x.seen[m], y.seen[m])};
            result.pairs.push_back(pair);
            // Looking at one side is enough, because no pair mixes an object with a gizmo.
            Pair& worst = x.gizmo ? result.worstGizmos : result.worstObjects;
            if (pair.deltaE < worst.deltaE) worst = pair;
            if (pair.deltaE < options.ThresholdOf(kModes[m])) ++result.below;
        }
    }
    return report;
}

std::string FormatReport(const Report& report, int weakestShown) {
    std::string out;
    char line[512];
    // The pointer refers to the label stored in the report, so it outlives the snprintf call it is
    // passed to.
    auto name = [&](int i) { return report.swatches[static_cast<size_t>(i)].label.c_str(); };
    int objectPairs = 0, gizmoPairs = 0;
    // Every mode holds the same pairs, so counting those of the first is enough.
    for (const Pair& p : report.modes[0].pairs)
        (report.swatches[static_cast<size_t>(p.a)].gizmo ? gizmoPairs : objectPairs)++;
    std::snprintf(line, sizeof line,
                  "Pairs: %d of object kinds at most %d steps apart, %d of gizmo kinds.\n"
                  "Thresholds (CIEDE2000): %.1f in the colour-vision modes, %.1f in Normal.\n\n",
                  objectPairs, report.options.chainSteps, gizmoPairs, report.options.threshold,
                  report.options.normalThreshold);
    out += line;
    out +=
        "| Mode | Threshold | Smallest object pair | dE00 | Smallest gizmo pair | dE00 | "
        "Pairs below |\n";
    out += "|---|---|---|---|---|---|---|\n";
    for (const ModeResult& m : report.modes) {
        std::snprintf(line, sizeof line, "| %s | %.1f | %s / %s | %.1f | %s / %s | %.1f | %d |\n",
                      ModeName(m.mode).c_str(), report.options.ThresholdOf(m.mode),
                      name(m.worstObjects.a), name(m.worstObjects.b), m.worstObjects.deltaE,
                      name(m.worstGizmos.a), name(m.worstGizmos.b), m.worstGizmos.deltaE, m.below);
        out += line;
    }
    for (const ModeResult& m : report.modes) {
        // Sorted as a copy: the report is const and keeps its pairs in the order of the subject.
        std::vector<Pair> sorted = m.pairs;
        std::sort(sorted.begin(), sorted.end(),
                  [](const Pair& x, const Pair& y) { return x.deltaE < y.deltaE; });
        std::snprintf(line, sizeof line,
                      "\n%s, the %d closest pairs:\n\n| Pair | dE00 |\n|---|---|\n",
                      ModeName(m.mode).c_str(), weakestShown);
        out += line;
        for (int i = 0; i < weakestShown && i < static_cast<int>(sorted.size()); ++i) {
            const Pair& p = sorted[static_cast<size_t>(i)];
            std::snprintf(line, sizeof line, "| %s / %s | %.1f |\n", name(p.a), name(p.b),
                          p.deltaE);
            out += line;
        }
    }
    out += report.Passed() ? "\nPASS: every pair reaches the threshold in every mode.\n"
                           : "\nFAIL: some pairs are below the threshold.\n";
    return out;
}

// A random downhill search for each mode but the first. It moves one tint at a time and keeps the
// move only if that item's cost falls. It begins at the shipped palette, so a new run refines what
// is there instead of starting over.
std::string DesignPalette(const game::Config& config, const Options& options, int iterations) {
    // Every step redraws a whole body, so the samples are held to a stride based on at most 48 to
    // keep many iterations affordable.
    SpriteSampler sampler(std::min(options.sampleSize, 48));
    const Subject subject = Prepare(config, sampler, options);
    const size_t n = subject.items.size();
    // Aims past the threshold, so a pair that stops a little short of the target can still pass
    // the check.
    const double target = options.threshold + 4;
    const double minLightness = 45;  // visible on the dark universe
    std::string out;
    char line[256];
    for (size_t m = 1; m < kModes.size(); ++m) {
        const ColourVisionMode mode = kModes[m];
        const Palette shipped = ShippedPalette();
        std::vector<colour::Rgb> tint(n), original(n);
        std::vector<colour::Lab> seen(n), normal(n);
        std::vector<std::vector<int>> partners(n);
        for (size_t i = 0; i < n; ++i) {
            const Subject::Item& item = subject.items[i];
            // Holds the tint before any move toward white; look applies that move itself. Storing
            // the result of TintOf here would apply it twice for the arc slicer.
            tint[i] = item.gizmo ? ToRgb(shipped.gizmo(mode, item.type))
                                 : ToRgb(shipped.object(mode, item.kindId, item.configured));
            original[i] = item.gizmo ? ToRgb(shipped.gizmo(ColourVisionMode::Normal, item.type))
                                     : ToRgb(item.configured);
            // A flat, unsimulated colour, because the cost compares it with the bare candidate
            // tint and not with the drawn sprite.
            normal[i] = colour::LinearToLab(colour::SrgbToLinear(original[i]));
        }
        auto look = [&](size_t i, colour::Rgb t) {
            const Subject::Item& item = subject.items[i];
            return Seen(item, item.gizmo ? GizmoTintRgb({t.r, t.g, t.b, 1}, item.towardWhite) : t,
                        mode);
        };
        for (size_t i = 0; i < n; ++i) seen[i] = look(i, tint[i]);
        // Each pair is entered on both sides, so the cost of one item visits just its own
        // partners.
        for (const auto& [a, b] : subject.pairs) {
            partners[static_cast<size_t>(a)].push_back(b);
            partners[static_cast<size_t>(b)].push_back(a);
        }
        // The cost of item i with a candidate look: pairs short of the
        // target, too dark a look, and distance from its Normal colour.
        auto cost = [&](size_t i, const colour::Lab& lab, colour::Rgb t) {
            double c = 0;
            for (int j : partners[i]) {
                const double d = colour::DeltaE2000(lab, seen[static_cast<size_t>(j)]);
                // Squaring makes one bad pair weigh more than several slight ones. With a target
                // of 14, a pair at 11 costs 9 and one at 13 costs 1; from 14 upward the cost is 0.
                if (d < target) c += (target - d) * (target - d);
            }
            // A lightness of 40 adds 25, and anything from 45 upward adds nothing.
            if (lab.L < minLightness) c += (minLightness - lab.L) * (minLightness - lab.L);
            // The small factor makes this a gentle pull: being 10 away from the Normal colour
            // costs 0.2, less than a pair short of the target by 1.
            c += 0.02 * colour::DeltaE2000(colour::LinearToLab(colour::SrgbToLinear(t)), normal[i]);
            return c;
        };
        // A fixed seed for each mode makes a run repeatable with the same standard library, so two
        // results differ only when the input does.
        std::mt19937 rng(1234 + static_cast<unsigned>(m));
        std::normal_distribution<float> step(0, 0.12f);
        std::uniform_int_distribution<size_t> pick(0, n - 1);
        for (int it = 0; it < iterations; ++it) {
            const size_t i = pick(rng);
            // Untinted gizmos still count as partners: the others must keep away from their fixed
            // look.
            if (subject.items[i].gizmo && !IsTinted(subject.items[i].type))
                continue;  // drawn untinted: its colours are in its sprite
            colour::Rgb t = tint[i];
            t.r = std::clamp(t.r + step(rng), 0.0f, 1.0f);
            t.g = std::clamp(t.g + step(rng), 0.0f, 1.0f);
            t.b = std::clamp(t.b + step(rng), 0.0f, 1.0f);
            const colour::Lab lab = look(i, t);
            // The old cost is computed anew each time, since partners may have moved after this
            // item was last tried. Requiring a strict drop means the search never accepts a worse
            // or equal step.
            if (cost(i, lab, t) < cost(i, seen[i], tint[i])) {
                tint[i] = t;
                seen[i] = lab;
            }
        }
        std::snprintf(line, sizeof line, "// %s\nobjects = {", ModeName(mode).c_str());
        out += line;
        for (size_t i = 0; i < n; ++i) {
            // Stands before the untinted test, so the object list is closed even if the first
            // gizmo is one that gets skipped.
            if (i > 0 && subject.items[i].gizmo && !subject.items[i - 1].gizmo)
                out += "}\ngizmos = {";
            if (subject.items[i].gizmo && !IsTinted(subject.items[i].type)) continue;
            std::snprintf(line, sizeof line, "0x%06X, ",
                          game::RgbFromColour({tint[i].r, tint[i].g, tint[i].b, 1}));
            out += line;
        }
        out += "}\n";
    }
    return out;
}

namespace {

// For colours shown as plain areas: no sprite or backdrop enters into it, unlike Seen.
colour::Lab SeenFlat(engine::Color c, ColourVisionMode mode) {
    return colour::LinearToLab(colour::Simulate(mode, colour::SrgbToLinear(ToRgb(c))));
}

}  // namespace

// Without a default case, a compiler can warn when a role is added and not named here. The final
// return covers values outside the enumeration.
std::string RoleName(game::UiRole role) {
    switch (role) {
        case game::UiRole::Go:
            return "go (green)";
        case game::UiRole::Info:
            return "info (blue)";
        case game::UiRole::Warn:
            return "main (orange)";
        case game::UiRole::Stop:
            return "leave (red)";
        case game::UiRole::Neutral:
            return "back (grey)";
    }
    return "?";
}

bool RoleReport::Passed() const {
    return std::all_of(below.begin(), below.end(), [](int n) { return n == 0; });
}

// Works like RunColourCheck but on flat colours, and compares every role with every other: n roles
// give n * (n - 1) / 2 pairs in each mode.
RoleReport RunRoleCheck(const RolePalette& palette, const Options& options) {
    RoleReport report;
    report.threshold = options.roleThreshold;
    report.normalThreshold = options.normalRoleThreshold;
    report.roles = game::ColourPalette::Roles();
    const size_t n = report.roles.size();
    report.shown.resize(n);
    for (size_t m = 0; m < kModes.size(); ++m) {
        std::vector<colour::Lab> seen(n);
        for (size_t i = 0; i < n; ++i) {
            const engine::Color c = palette(kModes[m], report.roles[i]);
            // Keeps the colour the game would show, before the simulation, while the differences
            // are taken from the simulated one.
            report.shown[i][m] = game::RgbFromColour(c);
            seen[i] = SeenFlat(c, kModes[m]);
        }
        report.worst[m].deltaE = 1e9;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                const Pair p{static_cast<int>(i), static_cast<int>(j),
                             colour::DeltaE2000(seen[i], seen[j])};
                report.pairs[m].push_back(p);
                if (p.deltaE < report.worst[m].deltaE) report.worst[m] = p;
                if (p.deltaE < options.RoleThresholdOf(kModes[m])) ++report.below[m];
            }
    }
    return report;
}

std::string FormatRoleReport(const RoleReport& report) {
    std::string out;
    char line[512];
    // Returns a string by value, so c_str() on it may be used only within the one call; keeping
    // the pointer longer would leave it dangling.
    auto name = [&](int i) { return RoleName(report.roles[static_cast<size_t>(i)]); };
    std::snprintf(line, sizeof line,
                  "HUD role colours: %zu roles, every two paired. Thresholds (CIEDE2000): %.1f in "
                  "the colour-vision modes, %.1f in Normal.\n\n",
                  report.roles.size(), report.threshold, report.normalThreshold);
    out += line;
    out += "| Role |";
    for (ColourVisionMode mode : kModes) out += " " + ModeName(mode) + " |";
    // Five cells, one for the role and four for modes, written out by hand: this must change along
    // with kModes, whose names fill the header above.
    out += "\n|---|---|---|---|---|\n";
    for (size_t i = 0; i < report.roles.size(); ++i) {
        out += "| " + name(static_cast<int>(i)) + " |";
        for (size_t m = 0; m < kModes.size(); ++m) {
            std::snprintf(line, sizeof line, " #%06X |", report.shown[i][m]);
            out += line;
        }
        out += "\n";
    }
    out += "\n| Mode | Threshold | Closest roles | dE00 | Pairs below |\n|---|---|---|---|---|\n";
    for (size_t m = 0; m < kModes.size(); ++m) {
        const Pair& w = report.worst[m];
        std::snprintf(
            line, sizeof line, "| %s | %.1f | %s / %s | %.1f | %d |\n", ModeName(kModes[m]).c_str(),
            kModes[m] == ColourVisionMode::Normal ? report.normalThreshold : report.threshold,
            name(w.a).c_str(), name(w.b).c_str(), w.deltaE, report.below[m]);
        out += line;
    }
    out += report.Passed() ? "\nPASS: every two role colours reach the threshold in every mode.\n"
                           : "\nFAIL: some role colours are below the threshold.\n";
    return out;
}

// The same kind of search as DesignPalette, but without sprites or partner lists, as each role is
// weighed against all the others.
std::string DesignRoles(const Options& options, int iterations) {
    const std::vector<game::UiRole>& roles = game::ColourPalette::Roles();
    const size_t n = roles.size();
    const double target = options.roleThreshold + 5;
    std::string out;
    char line[128];
    for (size_t m = 1; m < kModes.size(); ++m) {
        const ColourVisionMode mode = kModes[m];
        std::vector<colour::Rgb> tint(n);
        std::vector<colour::Lab> seen(n), normal(n);
        std::vector<double> lightness(n);  // the Normal colour's, as this viewer sees it
        for (size_t i = 0; i < n; ++i) {
            const engine::Color c = game::ColourPalette::RoleColour(mode, roles[i]);
            const engine::Color base =
                game::ColourPalette::RoleColour(ColourVisionMode::Normal, roles[i]);
            tint[i] = ToRgb(c);
            seen[i] = SeenFlat(c, mode);
            normal[i] = SeenFlat(base, ColourVisionMode::Normal);
            // Taken through the simulation of this mode, unlike normal, so that the lightness
            // compared in the cost is the one this viewer would get from the Normal colour.
            lightness[i] = SeenFlat(base, mode).L;
        }
        auto cost = [&](size_t i, const colour::Lab& lab, colour::Rgb t) {
            double c = 0;
            for (size_t j = 0; j < n; ++j) {
                if (j == i) continue;
                const double d = colour::DeltaE2000(lab, seen[j]);
                if (d < target) c += (target - d) * (target - d);
            }
            // A drift of up to 6 in lightness is free, and beyond that the excess is squared: a
            // drift of 10 costs (10 - 6) squared, 16. This keeps dark roles dark and light ones
            // light instead of buying contrast with brightness alone.
            const double dl = std::max(0.0, std::abs(lab.L - lightness[i]) - 6);
            c += dl * dl;
            c += 0.05 * colour::DeltaE2000(colour::LinearToLab(colour::SrgbToLinear(t)), normal[i]);
            return c;
        };
        std::mt19937 rng(4321 + static_cast<unsigned>(m));
        // Smaller steps than in DesignPalette, clamped to the 0..1 range below.
        std::normal_distribution<float> step(0, 0.08f);
        std::uniform_int_distribution<size_t> pick(0, n - 1);
        for (int it = 0; it < iterations; ++it) {
            const size_t i = pick(rng);
            colour::Rgb t = tint[i];
            t.r = std::clamp(t.r + step(rng), 0.0f, 1.0f);
            t.g = std::clamp(t.g + step(rng), 0.0f, 1.0f);
            t.b = std::clamp(t.b + step(rng), 0.0f, 1.0f);
            const colour::Lab lab = SeenFlat({t.r, t.g, t.b, 1}, mode);
            // Both costs use the current look of the other roles, so tint and seen must be updated
            // together when a move is kept.
            if (cost(i, lab, t) < cost(i, seen[i], tint[i])) {
                tint[i] = t;
                seen[i] = lab;
            }
        }
        std::snprintf(line, sizeof line, "// %s\nroles = {", ModeName(mode).c_str());
        out += line;
        // Printed in the order of Roles(), with no names beside the values, so whoever copies them
        // must keep that order.
        for (size_t i = 0; i < n; ++i) {
            std::snprintf(line, sizeof line, "0x%06X, ",
                          game::RgbFromColour({tint[i].r, tint[i].g, tint[i].b, 1}));
            out += line;
        }
        out += "}\n";
    }
    return out;
}

}  // namespace colourcheck
