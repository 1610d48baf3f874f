// Tabs whose screens do not open yet answer a tap with a line saying so.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/config_records.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/tutorial/tutorial_state.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/resource_display.h"
#include "game/ui/ui_badge.h"
#include "game/ui/ui_manager.h"
#include "game/universe/fading_text.h"
#include "game/universe/mergeable_object_manager.h"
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
    // The one next to the outermost tab too: its hint stays on the screen.
    for (Case c : {Case{TabName::Powers, "Powers: coming soon"},
                   Case{TabName::Store, "Store: coming soon"}}) {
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

// The badges count what the player can act on; they are recounted on the
// events that change the count and once in a while.
TEST_F(BottomTabsTest, ABadgeShowsTheCountAfterTheEventsThatChangeIt) {
    g.PlayerData->TutorialState = game::TutorialState::Disabled;
    game::BottomTab& objects = *ui.BottomTabs->FindTab(TabName::Objects);
    engine::Transform& shine = objects.ShineRoot->transform();
    g.SetEnergy(0);
    g.EventManager->onCollectedIdleIncome.Raise();
    EXPECT_FALSE(objects.Badge->gameObject().activeSelf());
    EXPECT_FALSE(objects.ShineRoot->activeSelf());

    // Enough Energy for the next kind: its card can be unlocked.
    const game::ObjectConfig* next =
        g.MergeableObjectManager->GetObjectConfig(g.PlayerData->HighestCurrentObjectIdUnlocked + 1);
    ASSERT_NE(next, nullptr);
    g.SetEnergy(next->UnlockCost);
    g.EventManager->onPowerActivated.Raise();
    EXPECT_EQ(objects.BadgeCount(), 1);
    EXPECT_TRUE(objects.Badge->gameObject().activeSelf());
    EXPECT_EQ(objects.Badge->Text->text, "1");
    EXPECT_TRUE(engine::Tweens::IsTweening(shine)) << "one sweep across the tab";
    EXPECT_FLOAT_EQ(shine.localPosition().x, game::BottomTab::kShineFromX);
    hg.Seconds(0.6);
    EXPECT_FLOAT_EQ(shine.localPosition().x, game::BottomTab::kShineToX);

    // The same count again starts no second sweep.
    g.EventManager->onCollectedIdleIncome.Raise();
    EXPECT_FALSE(engine::Tweens::IsTweening(shine));

    // Spent: the periodic recount takes the badge down, but not while a
    // tutorial runs (events still recount).
    g.SetEnergy(0);
    g.PlayerData->TutorialState = game::TutorialState::TutorialStart;
    hg.Frames(game::BottomTabs::kBadgeRecountFrames + 1);
    EXPECT_EQ(objects.BadgeCount(), 1);
    g.PlayerData->TutorialState = game::TutorialState::Disabled;
    hg.Frames(game::BottomTabs::kBadgeRecountFrames + 1);
    EXPECT_EQ(objects.BadgeCount(), 0);
    EXPECT_FALSE(objects.Badge->gameObject().activeSelf());
    EXPECT_FALSE(objects.ShineRoot->activeSelf());
    // Tabs whose screens are not in the game count nothing.
    for (TabName tab : {TabName::Store, TabName::Powers})
        EXPECT_EQ(ui.BottomTabs->GetBadgeCount(tab), 0) << game::EnumName(tab);
}

TEST_F(BottomTabsTest, TheCrateBubbleStaysUpOverARestartUntilTheStoreOpens) {
    g.EventManager->onDailyDealsReset.Raise();
    ASSERT_TRUE(ui.BottomTabs->StoreBubble->gameObject().activeInHierarchy());
    EXPECT_TRUE(g.PlayerData->StoreTabCrateIsShowing);

    game::Game& again = hg.Restart();
    game::BottomTabs& tabs = *again.UIManager->BottomTabs;
    EXPECT_TRUE(tabs.StoreBubble->gameObject().activeSelf());
    // The store is locked yet: a tap on the bubble says so and leaves it up.
    tabs.OnStoreBubbleClicked();
    EXPECT_TRUE(tabs.IsShowingCrateBubble());
    again.UIManager->ShowStore();
    EXPECT_FALSE(tabs.IsShowingCrateBubble());
    EXPECT_FALSE(tabs.StoreBubble->gameObject().activeSelf());
    EXPECT_FALSE(again.PlayerData->StoreTabCrateIsShowing);
}

}  // namespace
