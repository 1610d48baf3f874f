/*
 * Draws a mark on an object that tells its kind without relying on colour: its number if the
 * player asked for numbers, otherwise an arc of pips. Draw leaves early when there is nothing to
 * mark, follows the skin's sorting layer, and passes the object's size in pixels to DrawNumber or
 * DrawPips. The pip count is the kind's rank among those sharing its sprite, cached until the kind
 * changes. Both marks take the skin's alpha, so they fade with the object.
 */
#include "game/accessibility/kind_marks.h"

#include <algorithm>
#include <cmath>

#include "engine/render/fonts.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/object_skin_renderer.h"

namespace game {
namespace {

constexpr float kPipArcRadius = 0.31f;  ///< of the diameter, from the centre
constexpr float kPipSize = 0.15f;       ///< of the diameter
constexpr float kPipSpacing = 32;       ///< degrees between pips

}  // namespace

KindMarks::KindMarks() {
    // Puts the renderer on the layer shownLayer_ already names, since Draw sets it only when the
    // skin's layer differs.
    SetSortingLayerName(ObjectSkinRenderer::LayerName(shownLayer_));
}

// Counts the rows up to and including this kind that use the same sprite. With sprites A, B, A the
// kinds 0, 1 and 2 rank 1, 1 and 2. The id serves as the row index, and one outside the list gives
// 0, which DrawPips takes as no pips.
int KindMarks::FamilyRank(const Config& config, int kindId) {
    const std::vector<ObjectConfig>& rows = config.ObjectConfigList;
    if (kindId < 0 || static_cast<size_t>(kindId) >= rows.size()) return 0;
    const std::string& family = rows[static_cast<size_t>(kindId)].SpriteName;
    int rank = 0;
    for (size_t i = 0; i <= static_cast<size_t>(kindId); ++i)
        if (rows[i].SpriteName == family) ++rank;
    return rank;
}

void KindMarks::Draw(engine::RenderContext& context) {
    if (object == nullptr || object->Skin.sprite == nullptr || object->Game == nullptr) return;
    if (object->State() == MergeableObjectState::Forming) return;
    // With the skin, on the layer that decides the next frame's order.
    if (object->Skin.sortingLayer != shownLayer_) {
        shownLayer_ = object->Skin.sortingLayer;
        SetSortingLayerName(ObjectSkinRenderer::LayerName(shownLayer_));
    }
    // A mirrored object has a negative scale, hence the absolute value. Two units wide at 50
    // pixels per unit is 100 pixels.
    const float diameter = std::fabs(transform().lossyScale().x) * context.PixelsPerUnit();
    const PlayerPropertiesData* player = object->Game->PlayerData;
    // Without player data the pips are the default.
    if (player != nullptr && player->Accessibility.ShowKindNumbers)
        DrawNumber(context, diameter);
    else
        DrawPips(context, diameter);
}

void KindMarks::DrawPips(engine::RenderContext& context, float diameterPixels) {
    // On a very small object the pips are left out.
    if (diameterPixels < kMinPipObjectPixels || object->Game->Config == nullptr) return;
    // FamilyRank walks the rows and compares strings, so it runs only when the object's kind
    // changes and not on each draw.
    if (rankOf_ != object->Config.Id) {
        rankOf_ = object->Config.Id;
        rank_ = FamilyRank(*object->Game->Config, rankOf_);
    }
    if (rank_ <= 0) return;
    // The sprite is kept once found. While it is missing, the search is repeated at each draw and
    // no pips appear.
    if (pip_ == nullptr) pip_ = engine::SpriteRegistry::Global().Find("fx-kind-pip");
    if (pip_ == nullptr) return;
    const engine::Transform& t = transform();
    const float diameter = std::fabs(t.lossyScale().x);
    const float turn = t.rotation();
    engine::SpriteStyle style;
    style.color = engine::Color::White().WithAlpha(object->Skin.color.a);
    for (int k = 0; k < rank_; ++k) {
        // Spreads the pips evenly about the top of the object, 90 degrees, then adds its rotation
        // so they turn with it. Unrotated, one pip sits at 90, two at 74 and 106, three at 58, 90
        // and 122.
        const float angle =
            (90 + (static_cast<float>(k) - static_cast<float>(rank_ - 1) / 2) * kPipSpacing +
             turn) *
            engine::kDeg2Rad;
        const engine::Vec2 at = t.position() + engine::Vec2{std::cos(angle), std::sin(angle)} *
                                                   (kPipArcRadius * diameter);
        context.DrawSprite(pip_, {at, {kPipSize * diameter, kPipSize * diameter}, turn}, style);
    }
}

void KindMarks::DrawNumber(engine::RenderContext& context, float diameterPixels) {
    platform::FontService& fonts = engine::Fonts::Service();
    const auto style = platform::FontStyle::Bold;
    // The digits scale with the object but stay within the pixel limits, so they can be wider than
    // a small object.
    const int px = std::clamp(static_cast<int>(std::lround(diameterPixels * kNumberShare)),
                              kMinNumberPixels, kMaxNumberPixels);
    const std::string text = NumberText(object->Config.Id);
    int width = 0;
    // The full width is needed before drawing, to place the pen half of it left of the centre.
    // Casting each char to a code point is right for ASCII text only.
    for (char ch : text) width += fonts.Glyph(style, px, static_cast<char32_t>(ch)).advance;
    // The zero stands for the height of all digits, so every number sits on the same baseline.
    const platform::GlyphInfo digit = fonts.Glyph(style, px, U'0');
    // Glyph measures are in pixels and positions in world units; this factor converts between
    // them. The object's rotation is not read here, so the number stays upright.
    const float unitsPerPixel = 1 / context.PixelsPerUnit();
    const engine::Vec2 centre = transform().position();
    // The pen on the baseline, so that the digits' box is centred on the object.
    engine::Vec2 pen{centre.x - 0.5f * static_cast<float>(width) * unitsPerPixel,
                     centre.y - 0.5f * static_cast<float>(digit.maxY + digit.minY) * unitsPerPixel};
    const float alpha = object->Skin.color.a;
    const engine::Color ink = engine::Color::White().WithAlpha(alpha);
    const engine::Color edge = engine::Color(0.04f, 0.05f, 0.1f, 0.9f * alpha);
    // The outline is a fourteenth of the text size and at least one pixel: 2 pixels at size 28.
    const float o = std::max(1.0f, static_cast<float>(px) / 14) * unitsPerPixel;
    const engine::Vec2 around[8] = {{-o, 0},  {o, 0},  {0, -o}, {0, o},
                                    {-o, -o}, {o, -o}, {-o, o}, {o, o}};
    for (char ch : text) {
        const auto cp = static_cast<char32_t>(ch);
        // The eight shifted dark copies go down before the light glyph, which would otherwise be
        // covered by them.
        for (engine::Vec2 d : around) context.DrawGlyph(style, px, cp, pen + d, 1, 0, edge);
        context.DrawGlyph(style, px, cp, pen, 1, 0, ink);
        // Advances by the same measure that was summed into width, which keeps the text centred.
        pen.x += static_cast<float>(fonts.Glyph(style, px, cp).advance) * unitsPerPixel;
    }
}

}  // namespace game
