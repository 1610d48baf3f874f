// The player's text size: texts grow with it, shrink back where their box
// is tight, rectangles sized by their text grow instead; and at 150 % every
// dialog's texts stay inside their boxes and their panels, measured by the
// layout's rectangles.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/ui_manager.h"
#include "tests/looks/access_dialog_openers.h"
#include "tests/support/headless_game.h"
#include "tests/support/render_harness.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UIBuilder;

// ---------------------------------------------------------------- one text

class TextScaleTest : public ::testing::Test {
protected:
    // The canvas is created only once the scene has finished loading, and the tests then hang
    // their texts on it.
    TextScaleTest() : ui(h.Scene()) {
        h.Scene().FinishLoading();
        canvas = &ui.CreateCanvas("HUD");
    }
    // The scale is static and outlives the fixture. Resetting it here rather than at the end of
    // each test also covers a test that stops early on a failed ASSERT.
    ~TextScaleTest() override { Text::SetUiTextScale(1); }

    testsupport::RenderHarness h;
    UIBuilder ui;
    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(TextScaleTest, RoomyTextsGrowTightOnesShrinkBackAndWorldTextsKeepTheirSize) {
    Text& roomy = ui.CreateText("Roomy", canvas->transform(), "Play", 40, Color::White(),
                                TextAnchor::MiddleCenter, {0, 600}, {600, 200});
    Text& world = ui.CreateText("World", canvas->transform(), "Play", 40, Color::White(),
                                TextAnchor::MiddleCenter, {0, 300}, {600, 200});
    // Opts this text out of the player's scale; it is otherwise made like the roomy one, so the
    // flag alone explains the difference below.
    world.followsUiTextScale = false;
    // A label that just fits its box at its own size, on one line.
    Text& tight = ui.CreateText("Tight", canvas->transform(), "Contact support", 44, Color::White(),
                                TextAnchor::MiddleCenter, {0, 0}, {10, 10});
    // The 10 by 10 box is a placeholder. The real width is taken from the text's own preferred
    // width plus 2 units, so the label just fits whatever the font's metrics are.
    h.Frames(1);
    static_cast<engine::ui::RectTransform&>(tight.transform())
        .SetSizeDelta({tight.preferredWidth() + 2, 60});
    h.Frames(1);
    // The rest means something only if the label fits at 100 %, so the test stops here otherwise.
    ASSERT_FALSE(tight.Overflows());

    Text::SetUiTextScale(1.5f);
    h.Frames(1);
    // 40 * 1.5 = 60: the box has room to spare, so nothing is taken back.
    EXPECT_FLOAT_EQ(roomy.fittedFontSize(), 60);
    EXPECT_FLOAT_EQ(world.fittedFontSize(), 40);
    EXPECT_FALSE(tight.Overflows());
    EXPECT_GE(tight.fittedFontSize(), 44) << "never below its own size";
    // The full scale would give 44 * 1.5 = 66, which the box cannot hold, so the fitted size must
    // stop short of it.
    EXPECT_LT(tight.fittedFontSize(), 66);

    Text::SetUiTextScale(1);
    h.Frames(1);
    EXPECT_FLOAT_EQ(roomy.fittedFontSize(), 40) << "back at 100 %";
    EXPECT_FLOAT_EQ(tight.fittedFontSize(), 44);
}

TEST_F(TextScaleTest, AColumnSizedByItsTextsGrowsWithThem) {
    // The column starts with no height; the fitter sets it from the preferred height that the
    // layout group adds up from its children.
    engine::ui::RectTransform& column = ui.CreateRect("Column", canvas->transform(), {}, {700, 0});
    auto& group = column.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    // The group must set the paragraph's height itself, or the text would keep its 10 units and be
    // shrunk to fit them instead of pushing the column taller.
    group.childControlHeight = true;
    group.childForceExpandHeight = false;
    column.gameObject().AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    Text& paragraph =
        ui.CreateText("Paragraph", column, "Merge two of a kind to make the next, bigger one.", 40,
                      Color::White(), TextAnchor::UpperLeft, {}, {700, 10});
    paragraph.wrap = true;
    h.Frames(1);
    const float plain = column.rect().height;
    ASSERT_GT(plain, 40);

    Text::SetUiTextScale(1.5f);
    h.Frames(1);
    // Larger glyphs make taller lines and may also wrap onto more of them, so the test asks for a
    // clear growth of 1.3 and not an exact factor.
    EXPECT_GT(column.rect().height, plain * 1.3f);
    EXPECT_FLOAT_EQ(paragraph.fittedFontSize(), 60) << "the room it asked for is given";
    EXPECT_FALSE(paragraph.Overflows());
}

// ---------------------------------------------------------------- every dialog

struct Box {
    Vec2 min, max;
};

// Takes two opposite corners as the minimum and maximum, which holds for rectangles that are
// neither rotated nor mirrored.
Box WorldBox(const engine::ui::RectTransform& rect) {
    Vec2 c[4];
    rect.GetWorldCorners(c);
    return {c[0], c[2]};
}

/// Where `text`'s glyphs are drawn (world units); empty for none.
std::optional<Box> InkOf(const Text& text) {
    // Grows one box around all visible glyphs. It is tighter than the text's rectangle, which may
    // be mostly empty, so two rectangles can overlap without their letters touching.
    std::optional<Box> ink;
    for (const engine::ui::TextGlyph& g : text.GetLayout().glyphs) {
        // Blanks draw nothing; counting a trailing space would widen the box and report overlaps
        // nobody can see.
        if (g.codepoint == U' ' || g.codepoint == U'\n') continue;
        // Estimates the glyph's height from its size, 0.2 below the pen and 0.7 above: at size 40
        // with the pen at y = 0 it spans -8 to 28.
        const Vec2 a = text.transform().TransformPoint({g.pen.x, g.pen.y - g.size * 0.2f});
        const Vec2 b =
            text.transform().TransformPoint({g.pen.x + g.advance, g.pen.y + g.size * 0.7f});
        // Sorts the corners after the transform, so a mirroring scale cannot leave min above max.
        const Box glyph{{std::min(a.x, b.x), std::min(a.y, b.y)},
                        {std::max(a.x, b.x), std::max(a.y, b.y)}};
        if (!ink) {
            ink = glyph;
            continue;
        }
        ink->min = {std::min(ink->min.x, glyph.min.x), std::min(ink->min.y, glyph.min.y)};
        ink->max = {std::max(ink->max.x, glyph.max.x), std::max(ink->max.y, glyph.max.y)};
    }
    return ink;
}

// The comparisons are strict, so boxes that only share an edge do not overlap: 0 to 10 beside 10
// to 20 is fine.
bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// What is wrong with the texts under `root` (those under `skip` aside): a
/// text that overflows its box, a box that leaves `panel` (when given; a
/// scrolled list's rows aside), or two texts drawn over each other.
std::vector<std::string> TextFaults(const engine::Transform& root,
                                    const engine::ui::RectTransform* panel,
                                    const engine::Transform* skip = nullptr) {
    std::vector<std::string> faults;
    std::vector<std::pair<std::string, Box>> inks;
    std::vector<Text*> texts;
    root.gameObject().GetComponentsInChildren(texts);
    // World units a text's box may stick out of the panel before it counts; the overlap check has
    // no such allowance.
    constexpr float kSlack = 2;
    // What lies off the screen (a lower pane put away) is not seen.
    const engine::ui::RectTransform* screen = nullptr;
    // Climbs to the top without stopping, so with nested canvases the outermost one becomes the
    // screen. With no canvas above root, screen stays null and the off-screen test is passed over.
    for (const engine::Transform* t = &root; t != nullptr; t = t->parent())
        if (t->gameObject().GetComponent<engine::ui::Canvas>() != nullptr)
            screen = dynamic_cast<const engine::ui::RectTransform*>(t);
    for (Text* t : texts) {
        // Colour and tint multiply, so either one can hide a text: alphas of 0.1 and 0.05 give
        // 0.005, which is skipped.
        if (t->text.empty() || t->color.a * t->tint.a <= 0.01f) continue;
        if (skip != nullptr && t->transform().IsChildOf(*skip)) continue;
        // Only a text wholly outside the screen is dropped; one that is partly visible is still
        // checked in full.
        if (const std::optional<Box> ink = InkOf(*t);
            screen != nullptr && ink && !Overlap(*ink, WorldBox(*screen)))
            continue;
        const std::string name = t->transform().parent()->gameObject().name + "/" +
                                 t->gameObject().name + " \"" + t->text.substr(0, 30) + "\"";
        if (t->Overflows()) faults.push_back(name + " overflows its box");
        // Each text is compared with those before it and then joins the list, so a pair is looked
        // at once and no text meets itself.
        if (const std::optional<Box> ink = InkOf(*t)) {
            for (const auto& [other, box] : inks)
                if (Overlap(*ink, box)) faults.push_back(name + " is drawn over " + other);
            inks.emplace_back(name, *ink);
        }
        if (panel == nullptr || t->gameObject().GetComponentInParent<engine::ui::ScrollRect>())
            continue;
        // Here the whole rectangle is measured, not the ink, so a box that leaves the panel is
        // reported even if its present words would fit.
        const Box box = WorldBox(*t->rectTransform());
        const Box room = WorldBox(*panel);
        if (box.min.x < room.min.x - kSlack || box.max.x > room.max.x + kSlack ||
            box.min.y < room.min.y - kSlack || box.max.y > room.max.y + kSlack)
            faults.push_back(name + " leaves the panel");
    }
    return faults;
}

class EveryDialogAtLargeText : public ::testing::TestWithParam<int> {};

TEST_P(EveryDialogAtLargeText, KeepsItsTextsInsideTheirBoxes) {
    testsupport::HeadlessGame hg({.recordEveryFrame = false});
    game::Game& g = hg.Game();
    g.PlayerData->Accessibility.TextScalePercent = GetParam();
    // Writing the percentage into the data does not resize anything by itself; this call applies
    // it before any dialog is shown.
    g.UIManager->ApplyAccessibility();
    g.SetEnergy(123456.7);
    g.SetGems(60);
    g.SetPlayerLevel(2);
    // Three hours at 42 a second, 42 * 10800 = 453600, matching the duration set next, so the idle
    // income has a real amount to show.
    g.PlayerData->UnclaimedIdleIncome = 42 * 3 * 3600.0;
    g.PlayerData->UnclaimedIdleDuration = 3 * 3600;
    hg.Frames(2);
    game::UIManager& ui = *g.UIManager;
    for (const testsupport::DialogCase& c : testsupport::EveryDialog(hg)) {
        c.show();
        hg.Seconds(0.6);  // popped in, laid out
        game::BaseDialog* dialog = c.dialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_TRUE(dialog->IsShowing()) << c.name;
        // The dialog's first child is taken as its panel, so a dialog laid out in another order
        // would be measured against the wrong rectangle.
        const auto* panel =
            dynamic_cast<const engine::ui::RectTransform*>(dialog->transform().GetChild(0));
        for (const std::string& fault : TextFaults(dialog->transform(), panel))
            ADD_FAILURE() << c.name << ": " << fault;
        while (game::BaseDialog* top = ui.TopDialog()) top->Hide();
        // All cases share one game, so open dialogs are hidden and the tabs deselected before the
        // next case; otherwise its texts could be measured with leftovers on screen.
        ui.DeselectAllTabs();
    }
}

// The HUD with the widest amounts it shows, over each lower pane.
TEST_P(EveryDialogAtLargeText, TheHudAndItsPanesKeepTheirTextsApart) {
    testsupport::HeadlessGame hg({.recordEveryFrame = false});
    game::Game& g = hg.Game();
    g.PlayerData->Accessibility.TextScalePercent = GetParam();
    g.UIManager->ApplyAccessibility();
    g.SetEnergy(999.9e33);
    g.SetMergeCoins(9999);
    g.SetGems(9999);
    game::UIManager& ui = *g.UIManager;
    for (const auto tab : {game::BottomTabs::TabName::Objects, game::BottomTabs::TabName::Powers,
                           game::BottomTabs::TabName::Gizmos, game::BottomTabs::TabName::None}) {
        ui.BottomTabs->SelectTab(tab);
        ui.UpdateLowerContentUI();
        hg.Seconds(1);
        // No panel is given, as the HUD spans the canvas, and the dialogs' branch is skipped: this
        // leaves overflow and overlap to check.
        for (const std::string& fault : TextFaults(*ui.UICanvasRoot, nullptr, ui.DialogRoot))
            ADD_FAILURE() << game::EnumName(tab) << ": " << fault;
    }
}

// The run at 100 tells a fault of the layout itself from one that only the larger text brings out.
INSTANTIATE_TEST_SUITE_P(TextSizes, EveryDialogAtLargeText, ::testing::Values(100, 150));

}  // namespace
