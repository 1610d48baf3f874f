/*
 * Checks where layout groups, a size fitter and a grid put their children. A test builds a
 * container and its boxes, calls Layout to run the layout pass directly without a frame, and reads
 * the result through FromTopLeft, so expected numbers count right and down from the container's
 * corner. Several tests change something and lay out again, because a second pass must pick up the
 * change and leave everything else alone.
 */
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/support/render_harness.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::ui::RectTransform;

// World bounds of a child, relative to its parent's top-left corner (y down), for reading layouts.
Rect FromTopLeft(const RectTransform& child) {
    // World y points up, so the distance down is the parent's top minus the child's top. A parent
    // topping out at 100 with a child topping out at 25 gives y 75. The child must sit under a
    // parent that has a rectangle, as the parent is dereferenced unchecked.
    Rect p = child.parentRect()->WorldBounds();
    Rect c = child.WorldBounds();
    return {c.x - p.x, p.yMax() - c.yMax(), c.width, c.height};
}

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() : ui(h.Scene()) {
        h.Scene().FinishLoading();
        canvas = &ui.CreateCanvas("HUD");
    }
    // An image with no sprite: a plain rectangle whose size is known exactly.
    RectTransform& Box(RectTransform& parent, Vec2 size) {
        return *ui.CreateImage("Box", parent, nullptr, Color::White(), {}, size).rectTransform();
    }
    void Layout() { engine::ui::UISystem::Current()->UpdateLayout(); }
    testsupport::RenderHarness h;
    engine::ui::UIBuilder ui;
    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, ARowPlacesChildrenWithPaddingSpacingAndAlignment) {
    RectTransform& bar = ui.CreateRect("Bar", canvas->transform(), {}, {1000, 200});
    auto& row = bar.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.padding = {20, 20, 10, 10};
    row.spacing = 15;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    row.childAlignment = engine::ui::TextAnchor::MiddleCenter;
    RectTransform& a = Box(bar, {100, 50});
    RectTransform& b = Box(bar, {200, 80});
    RectTransform& hidden = Box(bar, {300, 80});
    // An inactive child takes neither width nor spacing. Were it counted, the row would be 300 +
    // 15 wider.
    hidden.gameObject().SetActive(false);
    RectTransform& c = Box(bar, {50, 50});
    Layout();
    // 100 + 15 + 200 + 15 + 50 = 380, centred in 1000: starts at 310.
    EXPECT_EQ(FromTopLeft(a), (Rect{310, 75, 100, 50}));
    EXPECT_EQ(FromTopLeft(b), (Rect{425, 60, 200, 80}));
    EXPECT_EQ(FromTopLeft(c), (Rect{640, 75, 50, 50}));
    EXPECT_FLOAT_EQ(row.preferredWidth(), 20 + 380 + 20);

    // Controlling widths with flexible space splits what is left evenly.
    row.childControlWidth = true;
    row.childForceExpandWidth = true;
    Layout();
    // Padding takes 40 and the two gaps 30, leaving 930, or 310 for each of the three. The last
    // box starts at 20 + 2 * 325 = 670.
    const float each = (1000 - 40 - 30) / 3.0f;
    EXPECT_NEAR(FromTopLeft(a).width, each, 1e-3);
    EXPECT_NEAR(FromTopLeft(c).x, 20 + 2 * (each + 15), 1e-3);
}

TEST_F(LayoutTest, AFitterSizesAColumnOfWrappedTexts) {
    // The heights below come from measuring real text, so there is nothing to check without a
    // font.
    if (!h.HasFonts()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    RectTransform& column = ui.CreateRect("Column", canvas->transform(), {}, {400, 10});
    auto& group = column.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    group.spacing = 10;
    // The column sets the width of each text, and a text's height depends on the width it wraps
    // at, so widths have to be settled before heights.
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandHeight = false;
    // Replaces the starting height of 10 with what the column's children ask for.
    column.gameObject().AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    auto& one = ui.CreateText("One", column, "short", 40, Color::White(),
                              engine::ui::TextAnchor::UpperLeft, {}, {});
    auto& two = ui.CreateText(
        "Two", column, "a much longer line of text that cannot fit in four hundred units and wraps",
        40, Color::White(), engine::ui::TextAnchor::UpperLeft, {}, {});
    Layout();
    const float h1 = one.GetLayout().height;
    const float h2 = two.GetLayout().height;
    EXPECT_GT(h2, 2 * h1);  // the long text wrapped at the column's width
    EXPECT_FLOAT_EQ(column.rect().height, h1 + 10 + h2);
    EXPECT_FLOAT_EQ(FromTopLeft(*two.rectTransform()).y, h1 + 10);
    EXPECT_FLOAT_EQ(two.rectTransform()->rect().width, 400);
}

TEST_F(LayoutTest, AGridFillsRowsAndALayoutElementCanOptOut) {
    RectTransform& grid = ui.CreateRect("Grid", canvas->transform(), {}, {330, 500});
    auto& g = grid.gameObject().AddComponent<engine::ui::GridLayoutGroup>();
    // Three cells and two gaps take 320 of the 330 width and a fourth would need 430, so cell 3
    // opens the second row at y 60 + 5 = 65.
    g.cellSize = {100, 60};
    g.spacing = {10, 5};
    std::vector<RectTransform*> cells;
    // The 1 x 1 size is there to be overridden by the cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(&Box(grid, {1, 1}));
    RectTransform& free = Box(grid, {40, 40});
    free.gameObject().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
    free.SetAnchoredPosition({7, 7});
    Layout();
    EXPECT_EQ(FromTopLeft(*cells[0]), (Rect{0, 0, 100, 60}));
    EXPECT_EQ(FromTopLeft(*cells[2]), (Rect{220, 0, 100, 60}));
    EXPECT_EQ(FromTopLeft(*cells[3]), (Rect{0, 65, 100, 60}));
    // As a sixth cell this box would have been moved and resized. The height below would be the
    // same either way, so this check is the one that shows it was left out.
    EXPECT_EQ(free.anchoredPosition(), (Vec2{7, 7}));
    EXPECT_FLOAT_EQ(g.preferredHeight(), 60 + 5 + 60);
}

TEST_F(LayoutTest, ADisabledGroupLeavesItsChildrenWhereTheyAre) {
    // The HUD switches its top layout off between changes of magnitude.
    RectTransform& bar = ui.CreateRect("Bar", canvas->transform(), {}, {600, 100});
    auto& row = bar.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.childForceExpandWidth = false;
    RectTransform& a = Box(bar, {100, 50});
    RectTransform& b = Box(bar, {100, 50});
    Layout();
    const Rect before = FromTopLeft(b);
    row.SetEnabled(false);
    // With the group off, b stays at x 100 even though a now reaches across it. Turning the group
    // back on moves b to a's new right edge, 300.
    a.SetSizeDelta({300, 50});
    Layout();
    EXPECT_EQ(FromTopLeft(b), before);
    row.SetEnabled(true);
    Layout();
    EXPECT_FLOAT_EQ(FromTopLeft(b).x, 300);
}

TEST_F(LayoutTest, ALaidOutRowFollowsEveryLaterChange) {
    // Layout runs again only where something changed; each change below must
    // still reach the row.
    RectTransform& bar = ui.CreateRect("Bar", canvas->transform(), {}, {1000, 100});
    auto& row = bar.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.childForceExpandWidth = false;
    row.spacing = 10;
    RectTransform& a = Box(bar, {100, 50});
    RectTransform& b = Box(bar, {100, 50});
    Layout();
    // An ASSERT, because every step below builds on this first layout.
    ASSERT_FLOAT_EQ(FromTopLeft(b).x, 110);

    a.SetSizeDelta({200, 50});  // a child's size
    Layout();
    EXPECT_FLOAT_EQ(FromTopLeft(b).x, 210);

    // Assigned to the field with no call on the group, so the layout pass itself has to notice the
    // new value.
    row.spacing = 30;  // a plain setting of the group
    Layout();
    EXPECT_FLOAT_EQ(FromTopLeft(b).x, 230);

    b.SetAnchoredPosition({600, 0});  // moved by hand: the row puts it back
    Layout();
    EXPECT_FLOAT_EQ(FromTopLeft(b).x, 230);

    a.gameObject().SetActive(false);  // a child leaves the layout
    Layout();
    EXPECT_FLOAT_EQ(FromTopLeft(b).x, 0);

    RectTransform& c = Box(bar, {40, 50});  // a new child
    // Children are placed in sibling order, so the newcomer goes in front of b: 40 + 30 = 70.
    c.SetSiblingIndex(0);
    Layout();
    EXPECT_FLOAT_EQ(FromTopLeft(b).x, 70);

    h.Scene().Destroy(c.gameObject());  // a child destroyed
    // Destroy only marks the object. The flush removes it, so the next layout no longer finds it
    // among the children.
    h.Scene().FlushDestroyed();
    Layout();
    EXPECT_FLOAT_EQ(FromTopLeft(b).x, 0);

    bar.SetSizeDelta({1000, 300});  // the group's own shape, with the children centred
    row.childAlignment = engine::ui::TextAnchor::MiddleLeft;
    Layout();
    // (300 - 50) / 2 = 125, which needs both the new height and the new alignment.
    EXPECT_FLOAT_EQ(FromTopLeft(b).y, 125);
}

}  // namespace
