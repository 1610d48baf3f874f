// Tabs whose screens do not open yet answer a tap with a line saying so.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/ui_manager.h"
#include "game/universe/fading_text.h"
#include "tests/support/headless_game.h"

namespace {

using engine::Vec2;
using TabName = game::BottomTabs::TabName;

class BottomTabsTest : public ::testing::Test {
protected:
    BottomTabsTest() : hg({.recordEveryFrame = false}), g(hg.Game()), ui(*g.UIManager) {
        ui.ShowObjectStore();
        hg.Frames(30);
    }

    Vec2 Center(TabName name) const {
        Vec2 corners[4];
        ui.BottomTabs->FindTab(name)->TabRoot->GetWorldCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }
    void Pointer(platform::PlatformEvent::Type type, Vec2 canvas) {
        const Vec2 px = engine::Screen::CanvasToScreen(canvas);
        platform::PlatformEvent e{type};
        e.x = px.x;
        e.y = px.y;
        hg.Host().Engine().QueueEvent(e);
        hg.Frames(1);
    }
    void Tap(TabName name) {
        Pointer(platform::PlatformEvent::Type::PointerDown, Center(name));
        Pointer(platform::PlatformEvent::Type::PointerUp, Center(name));
    }
    /// The tab hints on screen.
    std::vector<game::FadingText*> Hints() const {
        std::vector<game::FadingText*> hints;
        for (engine::Transform* child : ui.DoodadRoot->children())
            if (auto* f = child->gameObject().GetComponent<game::FadingText>();
                f != nullptr && child->gameObject().activeSelf() &&
                child->gameObject().name == "TabHint")
                hints.push_back(f);
        return hints;
    }

    testsupport::HeadlessGame hg;
    game::Game& g;
    game::UIManager& ui;
};

TEST_F(BottomTabsTest, ALockedTabSaysWhatItWaitsForAndOpensNothing) {
    struct Case {
        TabName tab;
        const char* hint;
    };
    // The outermost tab too: its hint stays on the screen.
    for (Case c : {Case{TabName::Gizmos, "Gizmos: coming soon"},
                   Case{TabName::Collection, "Cards: coming soon"}}) {
        SCOPED_TRACE(c.hint);
        ASSERT_TRUE(ui.BottomTabs->FindTab(c.tab)->IsLocked());
        Tap(c.tab);
        std::vector<game::FadingText*> hints = Hints();
        ASSERT_EQ(hints.size(), 1u);
        EXPECT_EQ(hints[0]->Text->text, c.hint);
        EXPECT_EQ(ui.SelectedTabName(), TabName::Objects) << "the open pane stays";
        Vec2 corners[4];
        static_cast<engine::ui::RectTransform&>(hints[0]->TargetSprites[0]->transform())
            .GetWorldCorners(corners);
        EXPECT_GT(corners[0].y, Center(c.tab).y) << "above the tab";
        EXPECT_GE(corners[0].x, -540.5f);
        EXPECT_LE(corners[2].x, 540.5f);
        EXPECT_GT(corners[2].x - corners[0].x, hints[0]->Text->preferredWidth())
            << "the backdrop holds the text";

        // A second tap restarts it rather than stacking another.
        Tap(c.tab);
        EXPECT_EQ(Hints().size(), 1u);
        hg.Seconds(2.5);
        EXPECT_TRUE(Hints().empty()) << "it fades away";
    }

    // An open tab opens, without a word.
    Tap(TabName::Objects);
    EXPECT_EQ(ui.SelectedTabName(), TabName::None);
    EXPECT_TRUE(Hints().empty());
}

}  // namespace
