/*
 * Paints the polygon grown by `outline` in the edge colour, then the fill on top, so only a rim
 * stays visible.
 */
#include "game/art/sprite_paint.h"

namespace game::sprites {

void OutlinedPolygon(Frame& f, const std::vector<Vec2>& pts, float outline, Color edge,
                     const std::function<Color(Vec2)>& fill) {
    f.s.Fill(
        sdf::Bounds(pts, outline + 2), [&](Vec2 p) { return sdf::Polygon(p, pts) - outline; },
        [&](Vec2, float) { return edge; });
    pp::PaintPolygon(f.s, pts, fill);
}

}  // namespace game::sprites
