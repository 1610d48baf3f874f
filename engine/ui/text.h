#pragma once
// A text element: rich text (colour, size and bold tags) laid out in the
// element's rectangle with alignment and word wrap, drawn glyph by glyph.
// `maxVisibleCharacters` shows only the first characters (tags do not
// count) without moving the rest: a typewriter effect counts it up.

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

    /// The layout for the current text and rectangle (cached until either changes).
    const TextLayout& GetLayout() const;
    /// The size the layout uses: `fontSize`, or less with best fit.
    float fittedFontSize() const;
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
    void FitToRect(TextLayoutSettings& settings, const Rect& rect) const;

    mutable Key layoutKey_{};
    mutable TextLayout layout_;
    mutable bool hasLayout_ = false;
    mutable float fittedFontSize_ = 0;
    mutable Key preferredKey_{};
    mutable float preferredWidth_ = 0;
    mutable bool hasPreferred_ = false;
    Measured measured_;
    bool hasMeasured_ = false;
};

}  // namespace engine::ui
