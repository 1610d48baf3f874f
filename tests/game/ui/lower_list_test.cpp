// The store list along the bottom: pulled down far enough it goes away,
// short of that it springs back; the mouse wheel scrolls it sideways.

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/scroll_rect.h"
#include "game/store/object_store_manager.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/ui_manager.h"
#include "tests/game/universe/drag_fixture.h"

namespace {

using engine::Vec2;
using TabName = game::BottomTabs::TabName;

class LowerListTest : public universetest::DragTest {
protected:
    game::UIManager& ui = *g.UIManager;
    game::ObjectStoreManager& store = *g.ObjectStoreManager;

    void SetUp() override {
        DragTest::SetUp();
        StillUniverse();
        store.RebuildStoreItems();
        ui.ShowObjectStore();
        Frames(30);
    }

    /// A slow pull straight down from over the first card, then let go.
    void Pull(float distance) {
        Down(kOverFirstCard);
        for (float y = 20; y <= distance; y += 20) Move(kOverFirstCard - Vec2{0, y});
        Up(kOverFirstCard - Vec2{0, distance});
    }
    float ListY() const { return store.PurchaseListRoot->localPosition().y; }

    static constexpr Vec2 kOverFirstCard{-388, -600};
};

TEST_F(LowerListTest, APullShortOfTheThresholdSpringsBackAndALongOnePutsItAway) {
    const float restY = ListY();
    const float viewY = store.ScrollRect->transform().localPosition().y;
    Pull(40);
    EXPECT_EQ(ui.SelectedTabName(), TabName::Objects);
    Frames(60);
    EXPECT_NEAR(ListY(), restY, 0.5f) << "back in its row";
    EXPECT_EQ(ui.SelectedTabName(), TabName::Objects);

    Pull(400);
    EXPECT_EQ(ui.BottomTabs->SelectedTabName(), TabName::None) << "the bar answers at once";
    Frames(30);
    EXPECT_EQ(ui.SelectedTabName(), TabName::None);
    EXPECT_FALSE(ui.IsShowingBottomStoreUi());
    // Opened again, the list is in its place.
    ui.ShowObjectStore();
    Frames(60);
    EXPECT_NEAR(ListY(), restY, 0.5f);
    EXPECT_NEAR(store.ScrollRect->transform().localPosition().y, viewY, 0.5f);
}

TEST_F(LowerListTest, TheWheelScrollsTheRowSideways) {
    const float x = store.PurchaseListRoot->localPosition().x;
    const float y = ListY();
    const Vec2 px = engine::Screen::CanvasToScreen(kOverFirstCard);
    platform::PlatformEvent move{platform::PlatformEvent::Type::PointerMove};
    move.x = px.x;
    move.y = px.y;
    hg.Host().Engine().QueueEvent(move);
    Frames(1);
    platform::PlatformEvent wheel{platform::PlatformEvent::Type::Wheel};
    wheel.x = 0;
    wheel.y = -3;  // three steps down: further along the row
    hg.Host().Engine().QueueEvent(wheel);
    Frames(1);
    EXPECT_LT(store.PurchaseListRoot->localPosition().x, x - 10);
    Frames(30);
    EXPECT_NEAR(ListY(), y, 0.5f) << "no pull down from a wheel";
    EXPECT_EQ(ui.SelectedTabName(), TabName::Objects);
}

}  // namespace
