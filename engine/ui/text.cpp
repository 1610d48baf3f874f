#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/fonts.h"

namespace engine::ui {
namespace {

// Glyph textures are made at whole pixel sizes; above 20 pixels in steps of
// two, so a text that pulses or grows does not make a texture every frame.
int RenderPixelSize(float ideal) {
    if (ideal <= 20) return std::max(1, static_cast<int>(std::lround(ideal)));
    return static_cast<int>(std::lround(ideal / 2)) * 2;
}

}  // namespace

Text::Key Text::CurrentKey(const Rect& rect, bool wrapping) const {
    return {text,
            fontSize,
            fontStyle,
            alignment,
            wrapping,
            richText,
            lineSpacing,
            resizeTextForBestFit,
            resizeTextMinSize,
            rect,
            &Fonts::Service()};
}

const TextLayout& Text::GetLayout() const {
    RectTransform* rt = rectTransform();
    Rect rect = rt != nullptr ? rt->rect() : Rect{};
    Key key = CurrentKey(rect, wrap);
    if (!hasLayout_ || !(key == layoutKey_)) {
        TextLayoutSettings s{fontSize, fontStyle, alignment, wrap, richText, lineSpacing};
        layout_ = LayoutText(text, s, rect, Fonts::Service());
        fittedFontSize_ = fontSize;
        if (resizeTextForBestFit && !Fits(layout_, rect)) FitToRect(s, rect);
        layoutKey_ = std::move(key);
        hasLayout_ = true;
    }
    return layout_;
}

float Text::fittedFontSize() const {
    GetLayout();
    return fittedFontSize_;
}

bool Text::Fits(const TextLayout& layout, const Rect& rect) const {
    constexpr float kSlack = 0.5f;
    return !layout.brokeWord && layout.height <= rect.height + kSlack &&
           (wrap || layout.width <= rect.width + kSlack);
}

void Text::FitToRect(TextLayoutSettings& s, const Rect& rect) const {
    // Whole sizes, the largest that fits: a smaller size never needs more
    // lines, so the search may halve.
    const float smallest = std::max(1.0f, std::min(resizeTextMinSize, fontSize));
    int lo = static_cast<int>(std::ceil(smallest));
    int hi = static_cast<int>(std::ceil(fontSize)) - 1;
    int best = 0;
    TextLayout fitted;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        s.fontSize = static_cast<float>(mid);
        TextLayout candidate = LayoutText(text, s, rect, Fonts::Service());
        if (Fits(candidate, rect)) {
            best = mid;
            fitted = std::move(candidate);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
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

float Text::preferredWidth() const {
    Key key = CurrentKey({}, false);
    if (!hasPreferred_ || !(key == preferredKey_)) {
        TextLayoutSettings s{fontSize, fontStyle, TextAnchor::UpperLeft,
                             false,    richText,  lineSpacing};
        preferredWidth_ = LayoutText(text, s, {}, Fonts::Service()).width;
        preferredKey_ = std::move(key);
        hasPreferred_ = true;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    return GetLayout().height;
}

bool Text::TakeLayoutChange() {
    const void* fonts = &Fonts::Service();
    Measured& m = measured_;
    if (hasMeasured_ && m.text == text && m.fontSize == fontSize && m.fontStyle == fontStyle &&
        m.wrap == wrap && m.richText == richText && m.lineSpacing == lineSpacing &&
        m.bestFit == resizeTextForBestFit && m.minSize == resizeTextMinSize && m.fonts == fonts)
        return false;
    m.text = text;
    m.fontSize = fontSize;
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
    const Transform& t = transform();
    const Vec2 scale = t.lossyScale();
    const float rotation = t.rotation();
    const float unitScale = std::fabs(scale.y);
    if (unitScale <= 1e-4f) return;
    const Color base = DrawColor();
    const int limit = maxVisibleCharacters < 0 ? layout.CharacterCount() : maxVisibleCharacters;
    for (const TextGlyph& g : layout.glyphs) {
        if (g.index >= limit) break;
        if (g.codepoint == U' ' || g.codepoint == U'\n' || g.codepoint == U'\t') continue;
        const float ideal = g.size * unitScale * context.PixelsPerUnit();
        if (ideal < 1.5f) continue;  // too small to read
        const int px = RenderPixelSize(ideal);
        Color c = g.tagged ? Color{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b,
                                   g.color.a * base.a}
                           : base;
        context.DrawGlyph(g.style, px, g.codepoint, t.TransformPoint(g.pen),
                          ideal / static_cast<float>(px), rotation, c);
    }
}

}  // namespace engine::ui
