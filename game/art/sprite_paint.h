#pragma once
// What every sprite family paints with: colours, proportional frames and
// outlined shapes.

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/render/procedural/noise.h"
#include "engine/render/procedural/painters.h"
#include "engine/render/procedural/shapes.h"
#include "engine/render/sprite.h"

namespace game::sprites {

using engine::Color;
using engine::Image;
using engine::Rect;
using engine::Vec2;
using engine::procedural::BlendOp;
using engine::procedural::Fbm;
using engine::procedural::PaintSurface;
using engine::procedural::Scatter;
using engine::procedural::SphereLook;
namespace sdf = engine::procedural::sdf;
namespace pp = engine::procedural;

constexpr float kPi = engine::kPi;

inline Color White(float a = 1) {
    return Color::White().WithAlpha(a);
}
inline Color Rgb(int r, int g, int b, float a = 1) {
    return Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                            static_cast<uint8_t>(b))
        .WithAlpha(a);
}
inline float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Proportional coordinates: 0..1 across the sprite (the shorter side for S).
struct Frame {
    PaintSurface& s;
    float S;
    Vec2 c;
    Vec2 P(float x, float y) const { return {x * s.width(), y * s.height()}; }
    float U(float v) const { return v * S; }
    Vec2 At(float dx, float dy) const { return c + Vec2{dx, dy} * S; }
};

// A large sprite is painted a band of rows at a time straight into its
// image (the same pixels): a screen-sized picture would otherwise take 33 MB
// of floats while it is made. `body` is then run once a band, so it paints
// the same whatever the band (no state kept between runs).
constexpr int kPaintBandRows = 64;
constexpr int kPaintWholeUpTo = 256 * 512;  ///< pixels painted in one go (2 MB of floats)

/// Runs `body` on a w x h surface, `bandRows` rows at a time (0: the whole
/// sprite if small, else kPaintBandRows).
template <class F>
Image Paint(int w, int h, F&& body, int bandRows = 0) {
    const int rows = std::max(h, 1);
    if (bandRows <= 0)
        bandRows = static_cast<long long>(w) * rows > kPaintWholeUpTo ? kPaintBandRows : rows;
    PaintSurface s(w, h, 0, bandRows);
    Image image(s.width(), s.height());
    Frame f{s, s.Scale(), {w * 0.5f, h * 0.5f}};
    for (int y = 0; y < s.height(); y += bandRows) {
        if (y > 0) s.SetBand(y, y + bandRows);
        body(f);
        s.WriteRows(image);
    }
    return image;
}

// A top-to-bottom blend between y0 and y1 (fractions of the height).
inline Color Vertical(Color top, Color bottom, const Frame& f, Vec2 p, float y0 = 0, float y1 = 1) {
    return Color::Lerp(top, bottom, (p.y / f.s.height() - y0) / (y1 - y0));
}

// A soft dark outline, then the shape: icons stay readable on any background.
void OutlinedPolygon(Frame& f, const std::vector<Vec2>& pts, float outline, Color edge,
                     const std::function<Color(Vec2)>& fill);

inline std::vector<Vec2> Scaled(const Frame& f, std::initializer_list<Vec2> unit) {
    std::vector<Vec2> out;
    for (Vec2 u : unit) out.push_back(f.P(u.x, u.y));
    return out;
}

// The objects, one look per family, in light greys the configuration tints.
Image Quark(int w, int h);
Image Particle(int w, int h);
Image Nucleus(int w, int h);
Image Atom(int w, int h);
Image Molecule(int w, int h);
Image Crystal(int w, int h);
Image Virus(int w, int h);
Image Cell(int w, int h);
Image Creature(int w, int h);
Image Rock(int w, int h);
Image Moon(int w, int h);
Image Planet(int w, int h);
Image GasGiant(int w, int h);
Image Star(int w, int h);
Image Nebula(int w, int h);
Image Galaxy(int w, int h);
Image Cluster(int w, int h);
// The mark that counts a kind's place in its family: a white dot in a dark ring.
Image KindPip(int w, int h);

// Currency, reward, crate and power icons.
Image Energy(int w, int h);
Image MergeCoin(int w, int h);
Image UpgradeCoin(int w, int h);
Image Gem(int w, int h);
Image IncomeSecond(int w, int h);
Image Timeskip(int w, int h);
Image Card(int w, int h, Color frame, Color inner);
Image Crate(int w, int h, Color wood, Color band, bool shiny, bool open = false);
Image FreeCrate(int w, int h, bool open = false);
Image FreeIcon(int w, int h);
Image AutoMerge(int w, int h);
Image AdIcon(int w, int h);
Image PowerDrag(int w, int h);
Image PowerAttract(int w, int h);
Image PowerSpeed(int w, int h);
Image PowerIncome(int w, int h);
Image PowerDiscount(int w, int h);
Image PowerAutoMerge(int w, int h);
Image PowerCooling(int w, int h);

// The universe backgrounds, one per level band (`bandRows` as for Paint).
Image Background(int w, int h, int kind, int bandRows = 0);

// Panels, buttons, tabs and the small UI shapes; the wall rim.
Image Panel(int w, int h);
Image Button(int w, int h);
Image CardBack(int w, int h);
Image Tab(int w, int h);
Image Shadow(int w, int h);
Image Bar(int w, int h);
Image Glow(int w, int h);
Image Circle(int w, int h);
Image RingSprite(int w, int h);
Image Arrow(int w, int h);
Image Lock(int w, int h);
Image Sparkle(int w, int h);
Image Checkmark(int w, int h);
Image WallRim(int w, int h);

// The obstacle sets' tubes, hubs and field marks.
Image ObstacleBar(int w, int h);
Image ObstacleCap(int w, int h);
Image ObstacleHub(int w, int h);
Image ObstacleFill(int w, int h);
Image ObstacleChevron(int w, int h);
Image ObstacleEddy(int w, int h);

}  // namespace game::sprites
