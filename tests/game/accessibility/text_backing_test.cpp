// The high-contrast backing: a solid box behind a text's glyphs, framed in
// its outline colour, drawn under the glyphs and nowhere else.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "tests/support/render_harness.h"

namespace {

using engine::Color;
using engine::ui::Text;

TEST(TextBacking, ABoxBehindTheGlyphsFramedInItsOutline) {
    testsupport::RenderHarness h;  // 1080 x 1920: a pixel per canvas unit
    if (!h.HasFonts()) GTEST_SKIP() << "no fonts";
    engine::ui::UIBuilder ui(h.Scene());
    h.Scene().FinishLoading();
    engine::ui::Canvas& canvas = ui.CreateCanvas("HUD");
    Text& text = ui.CreateText("Amount", canvas.transform(), "88", 48, Color::White(),
                               engine::ui::TextAnchor::MiddleCenter, {0, 0}, {600, 120});
    text.backingColor = Color(1, 0, 0, 1);
    text.backingOutline = Color(0, 1, 0, 1);
    h.Frames(1);

    // Left of the first glyph, halfway up it: in the padding, then in the frame.
    const engine::ui::TextGlyph& first = text.GetLayout().glyphs.front();
    const float y = first.pen.y + first.size * 0.3f;
    using Rgb = std::array<uint8_t, 3>;
    auto pixel = [&](float x) {
        const platform::Image frame = h.Pixels();
        const uint8_t* p = frame.At(540 + static_cast<int>(x), 960 - static_cast<int>(y));
        return Rgb{p[0], p[1], p[2]};
    };
    const Rgb background = pixel(-500);
    const float pad = Text::kBackingPadding;
    const float edge = Text::kBackingOutlineWidth;
    EXPECT_EQ(pixel(first.pen.x - pad / 2), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(first.pen.x - pad - edge / 2), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(first.pen.x - pad - edge - 6), background) << "nothing past the frame";

    text.backingColor = Color::Clear();
    text.backingOutline = Color::Clear();
    h.Frames(1);
    EXPECT_EQ(pixel(first.pen.x - pad / 2), background);
}

}  // namespace
