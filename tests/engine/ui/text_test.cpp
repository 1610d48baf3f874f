/*
 * Takes marked-up text through its three stages: parsing into styled characters, layout into lines
 * and glyph pens, and drawing as glyph quads. The parsing tests need no font, while the layout and
 * drawing tests skip themselves when the font is absent. Layout results are compared with widths
 * summed directly from the font service, so the expectations follow the installed font instead of
 * fixed pixel numbers. Drawing tests change a text element, run a frame and then read back the
 * quads or the layout, so a frame has to come between a change and its check.
 */
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_builder.h"
#include "platform/sdl/sdl_font_service.h"
#include "tests/support/render_harness.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::ui::RichText;
using engine::ui::TextAnchor;
using platform::FontStyle;

// Writes one byte per styled character, with a question mark for anything beyond ASCII, so
// positions in the result match positions in the parsed list.
std::string Plain(const std::vector<engine::ui::StyledChar>& chars) {
    std::string s;
    for (const auto& c : chars) s += c.codepoint < 128 ? static_cast<char>(c.codepoint) : '?';
    return s;
}

TEST(RichText, TagsStyleTheTextAndAreNotShown) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Atom\n<size=36><color=#dfdfdf>0.1 nm</color></size>", "Atom\n0.1 nm"},
        {"<color=red>Hi</color> there", "Hi there"},
        {"<b>Bold</b> and <size=150%>big</size>", "Bold and big"},
        {"<COLOR=#FFF>case</COLOR>", "case"},
        {"<color=\"yellow\">quoted</color>", "quoted"},
        {"a < b and c > d", "a < b and c > d"},  // not tags
        {"<i>x</i> <color=nope>y</color>",
         "<i>x</i> <color=nope>y"},  // unknown or bad: shown as written
        {"unclosed <size=40", "unclosed <size=40"},
        {"</color></size></b>stray", "stray"},  // closing more than was opened is harmless
    };
    // Parse, VisibleCharacterCount and StripTags must agree on what counts as a tag. The count is
    // compared with a byte length, which works because the shown strings are ASCII; a line break
    // counts too, so the first case has 11 characters.
    for (const Case& c : cases) {
        EXPECT_EQ(Plain(RichText::Parse(c.text, 48, FontStyle::Regular)), c.shown) << c.text;
        EXPECT_EQ(RichText::VisibleCharacterCount(c.text),
                  static_cast<int>(std::string(c.shown).size()))
            << c.text;
        EXPECT_EQ(RichText::StripTags(c.text), c.shown) << c.text;
    }
}

TEST(RichText, SizesColoursAndBoldNest) {
    auto chars =
        RichText::Parse("a<size=36>b<color=#ff000080>c<size=+12>d</size>e</color></size><b>f</b>",
                        48, FontStyle::Regular);
    ASSERT_EQ(chars.size(), 6u);
    // A signed size is relative to the enclosing size, not to the base: d gets 36 + 12 = 48.
    // Closing a tag returns to the size around it, so e is 36 again and f is back at the base of
    // 48.
    const float sizes[6] = {48, 36, 36, 48, 36, 48};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(chars[static_cast<size_t>(i)].size, sizes[i]) << i;
    // The tagged flag concerns colour only: b sits inside a size tag and f inside a bold tag, yet
    // neither is tagged. The e is, because its colour tag is still open after the inner size
    // closes.
    EXPECT_FALSE(chars[1].tagged);
    EXPECT_TRUE(chars[2].tagged);
    EXPECT_EQ(chars[2].color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_TRUE(chars[4].tagged);
    EXPECT_FALSE(chars[5].tagged);
    EXPECT_EQ(chars[5].style, FontStyle::Bold);
    Color c;
    // Each digit of the short form is doubled, so 0, f and 8 become 00, ff and 88, which is 0, 255
    // and 136. Five digits fit no accepted form and are refused.
    ASSERT_TRUE(RichText::ParseColor("#0f8", &c));
    EXPECT_EQ(c, Color::FromBytes(0, 255, 136));
    EXPECT_FALSE(RichText::ParseColor("#12345", &c));
    // Indexes count decoded characters, not bytes: the two-byte sequence is the single character
    // 3, the space is 4, and the invalid byte becomes one replacement character at 5 without
    // swallowing what follows.
    EXPECT_EQ(RichText::Parse("caf\xc3\xa9 \xff!", 10, FontStyle::Regular)[3].codepoint, U'\u00e9');
    EXPECT_EQ(RichText::Parse("caf\xc3\xa9 \xff!", 10, FontStyle::Regular)[5].codepoint, U'\uFFFD');
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also keeps the test body from running, so the tests below can use the font
        // without checking for it.
        if (!fonts.HasFont(FontStyle::Regular)) GTEST_SKIP() << "no DejaVu Sans on this machine";
    }
    // An independent reference for line widths: the sum of the advances plus the kerning between
    // neighbours, with none before the first character. Each byte is taken as one character, so
    // only ASCII text may be passed, and the default size must stay equal to the one Layout sets.
    float Width(const std::string& plain, int px = 48) {
        float w = 0;
        char32_t prev = 0;
        for (char ch : plain) {
            char32_t cp = static_cast<unsigned char>(ch);
            if (prev != 0) w += static_cast<float>(fonts.Kerning(FontStyle::Regular, px, prev, cp));
            w += static_cast<float>(fonts.Glyph(FontStyle::Regular, px, cp).advance);
            prev = cp;
        }
        return w;
    }
    // The box is centred on the origin with y pointing up: a width of 2000 puts the left edge at
    // -1000, and the top edge is at 200. The expected pen positions below rest on this.
    engine::ui::TextLayout Layout(const std::string& text, float width,
                                  TextAnchor align = TextAnchor::UpperLeft) {
        engine::ui::TextLayoutSettings s;
        s.fontSize = 48;
        s.alignment = align;
        return engine::ui::LayoutText(text, s, Rect{-width / 2, -200, width, 400}, fonts);
    }
    platform::SdlFontService fonts;
};

TEST_F(TextLayoutTest, MeasuresWithTheFontsAdvancesAndKerning) {
    auto layout = Layout("Hello AV world", 2000);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_FLOAT_EQ(layout.width, Width("Hello AV world"));
    EXPECT_FLOAT_EQ(layout.height,
                    static_cast<float>(fonts.Metrics(FontStyle::Regular, 48).lineSkip));
    // Pens run from the left edge, one advance after another, on the first baseline.
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, -1000);
    EXPECT_FLOAT_EQ(layout.glyphs[1].pen.x, -1000 + Width("H"));
    // The first baseline lies one ascent below the top edge of the box.
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y,
                    200 - static_cast<float>(fonts.Metrics(FontStyle::Regular, 48).ascent));
}

TEST_F(TextLayoutTest, WrapsAtTheLastSpaceThatFitsAndInsideWordsTooLong) {
    const std::string text = "one two three four five";
    // The few extra pixels absorb rounding but are too few for the next word, so the break has to
    // fall before "four".
    const float width = Width("one two three") + 4;
    auto layout = Layout(text, width);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].first, 0);
    // This is index 14: the space at 13 stays with the first line although its width is left out.
    EXPECT_EQ(layout.lines[1].first, static_cast<int>(text.find("four")));
    EXPECT_FLOAT_EQ(layout.lines[0].width,
                    Width("one two three"));  // the trailing space does not count
    EXPECT_FLOAT_EQ(layout.lines[1].width, Width("four five"));
    // Glyphs are indexed by character, spaces included, so a position in the text finds its glyph.
    // A lower line has a smaller y.
    EXPECT_LT(layout.glyphs[static_cast<size_t>(text.find("four"))].pen.y, layout.glyphs[0].pen.y);

    // With no space to break at, the word itself is split, and the width limit still holds for
    // every piece.
    auto word = Layout("Supercalifragilistic", Width("Supercal") + 1);
    ASSERT_GE(word.lines.size(), 2u);
    for (const auto& line : word.lines) EXPECT_LE(line.width, Width("Supercal") + 1);
}

TEST_F(TextLayoutTest, LinesAreAsHighAsTheirLargestSizeAndAlign) {
    auto layout =
        Layout("Atom\n<size=36><color=#dfdfdf>0.1 nm</color></size>", 600, TextAnchor::UpperRight);
    ASSERT_EQ(layout.lines.size(), 2u);
    const float skip48 = static_cast<float>(fonts.Metrics(FontStyle::Regular, 48).lineSkip);
    const float skip36 = static_cast<float>(fonts.Metrics(FontStyle::Regular, 36).lineSkip);
    EXPECT_FLOAT_EQ(layout.lines[0].height, skip48);
    EXPECT_FLOAT_EQ(layout.lines[1].height, skip36);
    EXPECT_FLOAT_EQ(layout.height, skip48 + skip36);
    // Right-aligned: each line ends at the right edge.
    const auto& last = layout.glyphs.back();
    EXPECT_NEAR(last.pen.x + last.advance, 300, 1e-3);
    EXPECT_NEAR(layout.glyphs[0].pen.x, 300 - Width("Atom"), 1e-3);
    // The line break keeps its place in the glyph list, so index 5 is the first character of the
    // second line, the 0 in the smaller size.
    EXPECT_FLOAT_EQ(layout.glyphs[5].size, 36);

    auto centred = Layout("Hi", 600, TextAnchor::MiddleCenter);
    EXPECT_NEAR(centred.glyphs[0].pen.x, -Width("Hi") / 2, 1e-3);
}

// Glyph quads drawn in the last frame, in order.
std::vector<platform::RecordedDraw> Glyphs(const testsupport::RenderHarness& h) {
    return h.QuadsNamed("glyph");
}

TEST(TextDrawing, TheVisibleCharacterLimitCutsWithoutCountingTags) {
    testsupport::RenderHarness h;
    if (!h.HasFonts()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    h.Scene().FinishLoading();
    engine::ui::UIBuilder ui(h.Scene());
    engine::ui::Canvas& canvas = ui.CreateCanvas("HUD");
    engine::ui::Text& text =
        ui.CreateText("Label", canvas.transform(), "<color=red>Hi</color> there", 48,
                      Color::White(), TextAnchor::UpperLeft, {0, 0}, {800, 100});
    h.Frames(1);
    auto all = Glyphs(h);
    ASSERT_EQ(all.size(), 7u);  // H i t h e r e: the space leaves no ink

    struct Case {
        int limit;
        size_t drawn;
    };
    // The limit counts the space but the quads do not: limit 3 covers "Hi " and draws 2 quads,
    // limit 4 adds the t for 3. A limit beyond the text shows all 7, and so does -1, which means
    // no limit.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{8, 7},
                   Case{100, 7}, Case{-1, 7}}) {
        text.maxVisibleCharacters = c.limit;
        h.Frames(1);
        auto drawn = Glyphs(h);
        ASSERT_EQ(drawn.size(), c.drawn) << "limit " << c.limit;
        // The shown characters stay where the whole text puts them.
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].quad.dest, all[i].quad.dest);
    }
    EXPECT_EQ(text.characterCount(), 8);
    // The tagged characters are red, the rest take the text's colour.
    EXPECT_EQ(all[0].quad.color, (platform::Rgba8{255, 0, 0, 255}));
    // Quad 2 is the t, the first letter after the closing tag, because the space produced no quad.
    EXPECT_EQ(all[2].quad.color, (platform::Rgba8{255, 255, 255, 255}));
}

TEST(TextDrawing, ScalesGlyphsWithTheWindowAndTheElement) {
    testsupport::RenderHarness h({540, 960});
    if (!h.HasFonts()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    h.Scene().FinishLoading();
    engine::ui::UIBuilder ui(h.Scene());
    engine::ui::Canvas& canvas = ui.CreateCanvas("HUD");
    engine::ui::Text& text = ui.CreateText("Label", canvas.transform(), "W", 48, Color::White(),
                                           TextAnchor::UpperLeft, {0, 0}, {200, 100});
    h.Frames(1);
    auto half = Glyphs(h);
    ASSERT_EQ(half.size(), 1u);
    // At this window size the canvas is drawn at half scale, so size 48 is rasterised at 24
    // pixels. The leading space in the search keeps a longer number ending in the same digits from
    // matching.
    EXPECT_NE(h.Device().TextureName(half[0].texture).find(" 24px"), std::string::npos);
    // The element's scale multiplies the canvas scale: 48 × 0.5 × 2 gives 48 pixels, so enlarged
    // text gets sharper glyphs instead of stretched ones.
    text.transform().SetLocalScale(2);
    h.Frames(1);
    auto doubled = Glyphs(h);
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_NE(h.Device().TextureName(doubled[0].texture).find(" 48px"), std::string::npos);
}

TEST(TextDrawing, BestFitShrinksUntilNoWordBreaksAndTheLinesFitTheBox) {
    testsupport::RenderHarness h;
    if (!h.HasFonts()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    h.Scene().FinishLoading();
    engine::ui::UIBuilder ui(h.Scene());
    engine::ui::Canvas& canvas = ui.CreateCanvas("HUD");
    // A store card's title box.
    engine::ui::Text& text = ui.CreateText("Title", canvas.transform(), "", 32, Color::White(),
                                           TextAnchor::MiddleCenter, {0, 0}, {236, 70});
    text.fontStyle = FontStyle::Bold;
    text.lineSpacing = 0.9f;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 18;
    struct Case {
        const char* text;
        // Whether the fitted size must end below the 32 the text was created with.
        bool shrinks;
        size_t maxLines;
    };
    const Case cases[] = {
        {"Proton", false, 1},     {"Water molecule", false, 2},
        {"Haemoglobin", true, 1}, {"Unlock Hydrogen atom!", true, 2},
        {"Proton", false, 1},  // back to full size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.text = c.text;
        h.Frames(1);
        const engine::ui::TextLayout& layout = text.GetLayout();
        EXPECT_FALSE(layout.brokeWord);
        EXPECT_LE(layout.lines.size(), c.maxLines);
        // Half a pixel of tolerance over the box height of 70.
        EXPECT_LE(layout.height, 70.5f);
        EXPECT_EQ(text.fittedFontSize() < 32, c.shrinks) << text.fittedFontSize();
        EXPECT_GE(text.fittedFontSize(), 18);
        EXPECT_EQ(layout.glyphs[0].size, text.fittedFontSize());
        // Words start their lines: no line begins inside one.
        for (const auto& line : layout.lines) {
            if (line.first > 0) {
                // The texts contain no tags, so a line's first character index can be used
                // directly on the source string.
                EXPECT_EQ(c.text[line.first - 1], ' ');
            }
        }
    }
    // The smallest size is a floor: a word too wide even there is broken.
    text.text = "Supercalifragilisticexpialidocious";
    h.Frames(1);
    EXPECT_EQ(text.fittedFontSize(), 18);
    EXPECT_TRUE(text.GetLayout().brokeWord);
}

}  // namespace
