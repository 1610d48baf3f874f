// Keyboard play: which buttons a focus can land on and in what order, Tab
// wrapping both ways, Enter pressing, the ring, and the arrows scrolling.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/support/render_harness.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::FocusNavigator;
using engine::ui::Selectable;
using engine::ui::UIBuilder;

// Puts buttons under one dialog rectangle and moves a navigator over them. Tests name buttons by
// their object names, so an expected order reads as a list of strings, and clicked records the
// presses in the order they happened.
class FocusTest : public ::testing::Test {
protected:
    FocusTest() : ui(h.Scene()) {
        h.Scene().FinishLoading();
        canvas = &ui.CreateCanvas("HUD");
        root = &ui.CreateRect("Dialog", canvas->transform(), {}, {1000, 1600});
    }
    // Makes a 200 x 100 button under the given parent, or under the dialog when there is none. The
    // listener captures the name by value because it runs long after this call has returned.
    Button& Add(const std::string& name, Vec2 at, engine::Transform* parent = nullptr) {
        Button& b = ui.CreateButton(name, parent != nullptr ? *parent : *root, name, nullptr,
                                    Color::White(), at, {200, 100});
        b.onClick.AddListener([this, name] { clicked.push_back(name); });
        return b;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (Selectable* s : FocusNavigator::Focusable(*root))
            names.push_back(s->gameObject().name);
        return names;
    }
    // Moves the focus one step and gives the name it landed on, or an empty string when nothing
    // can take it.
    std::string Next(bool forward = true) {
        Selectable* s = focus.Move(*root, forward);
        return s != nullptr ? s->gameObject().name : "";
    }

    testsupport::RenderHarness h;
    UIBuilder ui;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::RectTransform* root = nullptr;
    FocusNavigator focus;
    std::vector<std::string> clicked;
};

TEST_F(FocusTest, ReadingOrderSkipsWhatCannotBeUsed) {
    // Built out of order; a row slightly staggered stays one row.
    Add("BottomRight", {250, -300});
    // Ten units higher than TopLeft, yet expected after it: a strict sort by height would put this
    // one first.
    Add("TopRight", {250, 310});
    Add("TopLeft", {-250, 300});
    Add("BottomLeft", {-250, -300});
    Add("Disabled", {0, 0}).SetInteractable(false);
    Add("Hidden", {0, 100}).gameObject().SetActive(false);
    // The canvas reaches only 960 above its centre, so a button at 2000 is wholly outside it.
    Add("OffScreen", {0, 2000});
    Button& locked = Add("InALockedGroup", {0, -100});
    // The button's own interactable flag stays on; only the group on its object rules it out.
    locked.gameObject().AddComponent<engine::ui::CanvasGroup>().interactable = false;
    Button& ghost = Add("Invisible", {0, -200});
    ghost.gameObject().AddComponent<engine::ui::CanvasGroup>().alpha = 0;
    h.Frames(1);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"TopLeft", "TopRight", "BottomLeft", "BottomRight"}));
}

TEST_F(FocusTest, TabWrapsBothWaysAndEnterPressesTheFocusedButton) {
    Add("A", {0, 300});
    Add("B", {0, 0});
    Add("C", {0, -300});
    h.Frames(1);
    // The focus goes C, A, B, A, C through these five calls, so each end is crossed once in each
    // direction after the start.
    EXPECT_EQ(Next(false), "C") << "backwards with no focus starts at the last";
    EXPECT_EQ(Next(), "A") << "forwards from the last wraps to the first";
    EXPECT_EQ(Next(), "B");
    EXPECT_EQ(Next(false), "A");
    EXPECT_EQ(Next(false), "C") << "backwards from the first wraps to the last";

    EXPECT_TRUE(focus.Press());
    EXPECT_EQ(clicked, std::vector<std::string>{"C"});
    EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject()->name, "C");

    // The ring shows on the focused button, drawn after its label.
    ASSERT_NE(focus.Ring(), nullptr);
    EXPECT_TRUE(focus.Ring()->activeInHierarchy());
    EXPECT_EQ(focus.Ring()->transform().parent(), &focus.Focused()->transform());
    // Siblings draw in order, so the last index puts the ring on top of the button's other
    // children.
    EXPECT_EQ(focus.Ring()->transform().GetSiblingIndex(),
              focus.Focused()->transform().childCount() - 1);
}

TEST_F(FocusTest, ATapElsewhereOrAClosedDialogTakesTheFocusAway) {
    Add("A", {0, 300});
    Add("B", {0, -300});
    h.Frames(1);
    Next();
    // y 900 is above A, which ends at 350, and above the dialog, which ends at 800.
    h.Down({0, 300 + 600});  // on nothing
    h.Up({0, 900});
    // A tap on another control selects it: the keyboard's focus is gone.
    h.Down({0, -300});
    h.Up({0, -300});
    // The tap went through the event system, not the navigator, so Refresh is what brings the
    // navigator up to date with the new selection.
    focus.Refresh(*root);
    EXPECT_EQ(focus.Focused(), nullptr);
    EXPECT_FALSE(focus.Ring()->activeInHierarchy());
    EXPECT_FALSE(focus.Press());

    // With the focus dropped, a forward step starts at the first button again instead of going on
    // from A to B.
    EXPECT_EQ(Next(), "A");
    root->gameObject().SetActive(false);
    focus.Refresh(*root);
    EXPECT_EQ(focus.Focused(), nullptr);
    // B comes from the pointer tap alone. The failed Press added nothing.
    EXPECT_EQ(clicked, std::vector<std::string>{"B"});
}

TEST_F(FocusTest, AnEmptyRootHasNoFocus) {
    Add("Only", {0, 0}).SetInteractable(false);
    h.Frames(1);
    EXPECT_EQ(Next(), "");
    EXPECT_FALSE(focus.Press());
    // There is no scroll view under the root, so there is nothing to scroll and the call reports
    // false.
    EXPECT_FALSE(focus.Scroll(*root, {0, -1}));
}

// A list of twelve rows in a 400-high window, beside a second list.
TEST_F(FocusTest, ArrowsScrollTheListOfTheFocusOrTheFirstShown) {
    auto list = [&](const char* name, Vec2 at) {
        engine::ui::ScrollRect& scroll =
            ui.CreateScrollView(name, *root, at, {400, 400}, false, true);
        // Clamped keeps the content within its ends, so the positions compared below hold no
        // elastic overshoot.
        scroll.movementType = engine::ui::ScrollRect::MovementType::Clamped;
        engine::ui::RectTransform& content = UIBuilder::ContentOf(scroll);
        // Twelve rows of 100 make 1200, three times the height of the window.
        content.SetSizeDelta({400, 12 * 100});
        for (int i = 0; i < 12; ++i) {
            Button& row =
                Add(std::string(name) + std::to_string(i), {200, -50.0f - 100 * i}, &content);
            auto& r = static_cast<engine::ui::RectTransform&>(row.transform());
            // Offsets now count from the content's top-left corner. Row 0 is centred 50 below the
            // top and row 3 at 350, both inside the 400-high window; row 4, at 450, is past its
            // end.
            r.SetAnchors({0, 1}, {0, 1});
        }
        return &content;
    };
    engine::ui::RectTransform* first = list("First", {-250, 0});
    engine::ui::RectTransform* second = list("Second", {250, 0});
    h.Frames(1);
    // Only the rows inside the window take the focus: four of each.
    EXPECT_EQ(FocusNavigator::Focusable(*root).size(), 8u);

    // Both lists are built alike, so this one value serves as the starting height of either.
    const float start = first->anchoredPosition().y;
    // Nothing is focused yet, so the first list shown is the one to move. A direction of -1 means
    // down, and the content rises to reveal its lower rows.
    EXPECT_TRUE(focus.Scroll(*root, {0, -1}));
    h.Frames(1);
    EXPECT_GT(first->anchoredPosition().y, start) << "down shows what is below";
    EXPECT_FLOAT_EQ(second->anchoredPosition().y, start);

    // With a row of the second list focused, the arrows scroll that one.
    while (Next().rfind("Second", 0) != 0) {
    }
    EXPECT_TRUE(focus.Scroll(*root, {0, -1}));
    h.Frames(1);
    EXPECT_GT(second->anchoredPosition().y, start);
    const float down = second->anchoredPosition().y;
    // The second list is off its start by now, which leaves it room to move back.
    focus.Scroll(*root, {0, 1});
    h.Frames(1);
    EXPECT_LT(second->anchoredPosition().y, down) << "up goes back";
}

}  // namespace
