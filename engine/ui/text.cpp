/*
 * Lays out text, shrinks it where needed to fit its rectangle, and draws its glyphs over an
 * optional backing box. The settings are plain fields, so nothing announces a change; instead each
 * cached result keeps the key it was made with and is rebuilt when a fresh key differs.
 * GetLayout() serves drawing, the overflow test and the fitted size, while the preferred sizes
 * have caches of their own for measurements that must not depend on the fitting.
 * TakeLayoutChange() separately tells whether a setting that affects measuring has changed.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/fonts.h"

namespace engine::ui {
namespace {

// Glyph textures are made at whole pixel sizes; above 20 pixels in steps of
// two, so a text that pulses or grows does not make a texture every frame.
int RenderPixelSize(float ideal) {
    // Never below 1, since the caller divides by the result. Above 20, an ideal size of 27 becomes
    // 28, and DrawGraphic() scales the glyph by 27/28 to make up the difference.
    if (ideal <= 20) return std::max(1, static_cast<int>(std::lround(ideal)));
    return static_cast<int>(std::lround(ideal / 2)) * 2;
}

}  // namespace

// The scale can enlarge but not shrink: 0.8 is kept as 1 and 3 as 2.
void Text::SetUiTextScale(float scale) {
    uiTextScale_ = std::clamp(scale, 1.0f, 2.0f);
}

// Everything a layout depends on belongs in this key; a setting left out would leave stale layouts
// in use. The address of the font service is included, so replacing the service also forces a
// rebuild.
Text::Key Text::CurrentKey(const Rect& rect, bool wrapping) const {
    return {
        text,        scaledFontSize(),     fontStyle,         alignment, wrapping,         richText,
        lineSpacing, resizeTextForBestFit, resizeTextMinSize, rect,      &Fonts::Service()};
}

// Tries the full scaled size first and searches for a smaller one only if that does not fit. The
// reference returned is to the cache, so a later call may change what it shows.
const TextLayout& Text::GetLayout() const {
    RectTransform* rt = rectTransform();
    Rect rect = rt != nullptr ? rt->rect() : Rect{};
    Key key = CurrentKey(rect, wrap);
    if (!hasLayout_ || !(key == layoutKey_)) {
        const float scaled = scaledFontSize();
        TextLayoutSettings s{scaled, fontStyle, alignment, wrap, richText, lineSpacing};
        layout_ = LayoutText(text, s, rect, Fonts::Service());
        fittedFontSize_ = scaled;
        // Best fit shrinks down to its smallest size; an enlarged text back
        // down to its own size at least.
        if ((resizeTextForBestFit || scaled > fontSize) && !Fits(layout_, rect)) {
            // With best fit off, a fontSize of 20 and a scaled size of 30, the search covers 20 to
            // 29.
            const float smallest =
                resizeTextForBestFit ? std::min(resizeTextMinSize, fontSize) : fontSize;
            FitToRect(s, rect, scaled, smallest);
        }
        layoutKey_ = std::move(key);
        hasLayout_ = true;
    }
    return layout_;
}

// The size is a by-product of the layout, so the layout is brought up to date first.
float Text::fittedFontSize() const {
    GetLayout();
    return fittedFontSize_;
}

// Judges the layout after any shrinking, so true means that even the size settled on does not fit.
bool Text::Overflows() const {
    RectTransform* rt = rectTransform();
    return !Fits(GetLayout(), rt != nullptr ? rt->rect() : Rect{});
}

// Half a unit of slack keeps rounding from counting as overflow. A word that had to be broken
// counts as not fitting, which makes the search go on to smaller sizes. Width matters only without
// wrapping.
bool Text::Fits(const TextLayout& layout, const Rect& rect) const {
    constexpr float kSlack = 0.5f;
    return !layout.brokeWord && layout.height <= rect.height + kSlack &&
           (wrap || layout.width <= rect.width + kSlack);
}

void Text::FitToRect(TextLayoutSettings& s, const Rect& rect, float largest, float smallest) const {
    // Whole sizes, the largest that fits: a smaller size never needs more
    // lines, so the search may halve.
    smallest = std::max(1.0f, std::min(smallest, largest));
    int lo = static_cast<int>(std::ceil(smallest));
    // The largest size has already failed in GetLayout(), so the search starts below it: 30 gives
    // 29, and 30.5 gives 30.
    int hi = static_cast<int>(std::ceil(largest)) - 1;
    int best = 0;
    TextLayout fitted;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        s.fontSize = static_cast<float>(mid);
        TextLayout candidate = LayoutText(text, s, rect, Fonts::Service());
        if (Fits(candidate, rect)) {
            // Keeps this layout as the best so far and looks for a larger size, so the winner need
            // not be laid out again.
            best = mid;
            fitted = std::move(candidate);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Sizes tried are at least 1, so 0 means none fitted, or that there was no whole size to try.
    if (best > 0) {
        layout_ = std::move(fitted);
        fittedFontSize_ = static_cast<float>(best);
        return;
    }
    // Nothing fits: the smallest size, words broken as they must be.
    s.fontSize = smallest;
    layout_ = LayoutText(text, s, rect, Fonts::Service());
    fittedFontSize_ = smallest;
}

// Measured on one line, without wrapping or a rectangle, so the answer does not depend on the
// width the text now has.
float Text::preferredWidth() const {
    Key key = CurrentKey({}, false);
    if (!hasPreferred_ || !(key == preferredKey_)) {
        TextLayoutSettings s{scaledFontSize(), fontStyle,  TextAnchor::UpperLeft, false,
                             richText,         lineSpacing};
        preferredWidth_ = LayoutText(text, s, {}, Fonts::Service()).width;
        preferredKey_ = std::move(key);
        hasPreferred_ = true;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    // Best fit measures as it draws; an enlarged text asks for the room of
    // its full size, which its rectangle may then give it.
    if (resizeTextForBestFit || scaledFontSize() <= fontSize) return GetLayout().height;
    RectTransform* rt = rectTransform();
    const Rect rect = rt != nullptr ? rt->rect() : Rect{};
    // The key leaves out the rectangle's y and height: a layout that grants the height asked for
    // does not cause another measurement.
    Key key = CurrentKey({rect.x, 0, rect.width, 0}, wrap);
    if (!hasUnfitted_ || !(key == unfittedKey_)) {
        TextLayoutSettings s{scaledFontSize(), fontStyle, alignment, wrap, richText, lineSpacing};
        unfittedHeight_ = LayoutText(text, s, rect, Fonts::Service()).height;
        unfittedKey_ = std::move(key);
        hasUnfitted_ = true;
    }
    return unfittedHeight_;
}

// Returns true on the first call and once per change, because the new settings are stored before
// returning. Alignment and the rectangle are not compared.
bool Text::TakeLayoutChange() {
    const void* fonts = &Fonts::Service();
    Measured& m = measured_;
    const float size = scaledFontSize();
    if (hasMeasured_ && m.text == text && m.fontSize == size && m.fontStyle == fontStyle &&
        m.wrap == wrap && m.richText == richText && m.lineSpacing == lineSpacing &&
        m.bestFit == resizeTextForBestFit && m.minSize == resizeTextMinSize && m.fonts == fonts)
        return false;
    m.text = text;
    m.fontSize = size;
    m.fontStyle = fontStyle;
    m.wrap = wrap;
    m.richText = richText;
    m.lineSpacing = lineSpacing;
    m.bestFit = resizeTextForBestFit;
    m.minSize = resizeTextMinSize;
    m.fonts = fonts;
    hasMeasured_ = true;
    return true;
}

void Text::DrawGraphic(RenderContext& context) {
    const TextLayout& layout = GetLayout();
    if (layout.glyphs.empty()) return;
    // Drawn before the glyphs so that it lies behind them.
    if (backingColor.a > 0 || backingOutline.a > 0) DrawBacking(context, layout);
    const Transform& t = transform();
    const Vec2 scale = t.lossyScale();
    const float rotation = t.rotation();
    const float unitScale = std::fabs(scale.y);
    if (unitScale <= 1e-4f) return;
    const Color base = DrawColor();
    // A negative limit shows everything; a limit of 3 shows the glyphs with index 0 to 2. Stopping
    // at the first index past it relies on glyphs being in index order.
    const int limit = maxVisibleCharacters < 0 ? layout.CharacterCount() : maxVisibleCharacters;
    for (const TextGlyph& g : layout.glyphs) {
        if (g.index >= limit) break;
        if (g.codepoint == U' ' || g.codepoint == U'\n' || g.codepoint == U'\t') continue;
        const float ideal = g.size * unitScale * context.PixelsPerUnit();
        if (ideal < 1.5f) continue;  // too small to read
        const int px = RenderPixelSize(ideal);
        // A colour set by a tag is multiplied by the tint but takes its fading from the base
        // alpha, so tagged and plain text fade together.
        Color c = g.tagged ? Color{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b,
                                   g.color.a * base.a}
                           : base;
        context.DrawGlyph(g.style, px, g.codepoint, t.TransformPoint(g.pen),
                          ideal / static_cast<float>(px), rotation, c);
    }
}

void Text::DrawBacking(RenderContext& context, const TextLayout& layout) const {
    // The box of the shown glyphs (a typewriter's so far): from each line's
    // top to below its baseline.
    const int limit = maxVisibleCharacters < 0 ? layout.CharacterCount() : maxVisibleCharacters;
    bool any = false;
    Rect box{};
    for (const TextGlyph& g : layout.glyphs) {
        if (g.index >= limit) break;
        if (g.codepoint == U' ' || g.codepoint == U'\n' || g.codepoint == U'\t') continue;
        // For a size of 20 the box reaches from 6 below the pen to 17 above it.
        const Rect glyph{g.pen.x, g.pen.y - g.size * 0.3f, g.advance, g.size * 1.15f};
        // The first visible glyph starts the box; joining it to the empty one would pull in the
        // origin.
        if (!any) {
            box = glyph;
            any = true;
            continue;
        }
        const float x0 = std::min(box.xMin(), glyph.xMin());
        const float y0 = std::min(box.yMin(), glyph.yMin());
        const float x1 = std::max(box.xMax(), glyph.xMax());
        const float y1 = std::max(box.yMax(), glyph.yMax());
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    if (!any) return;
    const float pad = kBackingPadding;
    const float edge = kBackingOutlineWidth;
    SpriteStyle style;
    const float alpha = DrawColor().a;
    // The outline is a larger box drawn first, with the fill laid over it, so the edge remains
    // visible around the fill. Both take the text's alpha and fade with it.
    if (backingOutline.a > 0) {
        style.color = backingOutline.WithAlpha(backingOutline.a * alpha);
        const Rect outer{box.x - pad - edge, box.y - pad - edge, box.width + 2 * (pad + edge),
                         box.height + 2 * (pad + edge)};
        context.DrawSprite(nullptr, PlacementOf(outer), style);
    }
    if (backingColor.a <= 0) return;
    style.color = backingColor.WithAlpha(backingColor.a * alpha);
    const Rect inner{box.x - pad, box.y - pad, box.width + 2 * pad, box.height + 2 * pad};
    context.DrawSprite(nullptr, PlacementOf(inner), style);
}

}  // namespace engine::ui
