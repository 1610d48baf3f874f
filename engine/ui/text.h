#pragma once
// A text element: rich text (colour, size and bold tags) laid out in the
// element's rectangle with alignment and word wrap, drawn glyph by glyph.
// `maxVisibleCharacters` shows only the first characters (tags do not
// count) without moving the rest: a typewriter effect counts it up.
//
// The player's text size (UiTextScale, 1 to 1.5) enlarges every text that
// follows it. An enlarged text that no longer fits its rectangle shrinks back
// toward its own size (and, with best fit, on down to its smallest), so a
// layout that held at 1 holds at every scale; its preferred height is that of
// the enlarged text, so a rectangle sized by its text grows instead.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    /// Canvas units (the em size at the reference resolution).
    float fontSize = 36;
    platform::FontStyle fontStyle = platform::FontStyle::Regular;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    /// Characters shown, counted without tags; negative shows them all.
    int maxVisibleCharacters = -1;
    /// Shrinks the text below `fontSize` (down to `resizeTextMinSize`) until
    /// it fits the rectangle's height without a word broken across lines; at
    /// the smallest size a word still too wide is broken after all.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    /// Takes the player's text size (false: world texts that keep their size).
    bool followsUiTextScale = true;
    /// A solid box behind the laid-out text, framed in `backingOutline`
    /// (alpha 0: none): the high-contrast HUD sets it on its texts.
    Color backingColor = Color::Clear();
    Color backingOutline = Color::Clear();
    static constexpr float kBackingPadding = 8;
    static constexpr float kBackingOutlineWidth = 3;

    /// The player's text size, 1 (as laid out) to 1.5; every following text
    /// takes it at its next layout.
    static void SetUiTextScale(float scale);
    static float UiTextScale() { return uiTextScale_; }
    /// `fontSize` times the text size when this text follows it.
    float scaledFontSize() const { return followsUiTextScale ? fontSize * uiTextScale_ : fontSize; }

    /// The layout for the current text and rectangle (cached until either changes).
    const TextLayout& GetLayout() const;
    /// The size the layout uses: `fontSize`, or less with best fit.
    float fittedFontSize() const;
    /// The layout does not fit the rectangle (taller, wider without wrap, or
    /// a word broken): what best fit and the text size avoid.
    bool Overflows() const;
    /// Characters of the text, tags left out.
    int characterCount() const { return GetLayout().CharacterCount(); }

    void DrawGraphic(RenderContext& context) override;

    float preferredWidth() const override;
    float preferredHeight() const override;
    /// The text or a setting it is measured with changed.
    bool TakeLayoutChange() override;

private:
    // What the preferred sizes are measured from (the rectangle aside,
    // which the layout watches itself).
    struct Measured {
        std::string text;
        float fontSize = 0;
        platform::FontStyle fontStyle = platform::FontStyle::Regular;
        bool wrap = false;
        bool richText = false;
        float lineSpacing = 0;
        bool bestFit = false;
        float minSize = 0;
        const void* fonts = nullptr;
    };

    struct Key {
        std::string text;
        float fontSize;
        platform::FontStyle fontStyle;
        TextAnchor alignment;
        bool wrap;
        bool richText;
        float lineSpacing;
        bool bestFit;
        float minSize;
        Rect rect;
        const void* fonts;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(const Rect& rect, bool wrapping) const;
    bool Fits(const TextLayout& layout, const Rect& rect) const;
    // Lays the text out again at the largest whole size that fits.
    void FitToRect(TextLayoutSettings& settings, const Rect& rect, float largest,
                   float smallest) const;
    void DrawBacking(RenderContext& context, const TextLayout& layout) const;

    static inline float uiTextScale_ = 1;

    mutable Key layoutKey_{};
    mutable TextLayout layout_;
    mutable bool hasLayout_ = false;
    mutable float fittedFontSize_ = 0;
    mutable Key preferredKey_{};
    mutable float preferredWidth_ = 0;
    mutable bool hasPreferred_ = false;
    // The enlarged text's own height, unfitted, for a rectangle sized by it.
    mutable Key unfittedKey_{};
    mutable float unfittedHeight_ = 0;
    mutable bool hasUnfitted_ = false;
    Measured measured_;
    bool hasMeasured_ = false;
};

}  // namespace engine::ui
