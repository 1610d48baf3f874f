/*
 * Runs the store's left and right arrows in a headless game and checks which ready card each one
 * takes, where it sits, when it refreshes and what a tap on it does. The fixture starts with the
 * cards in the normal state. A test then marks some as ready, scrolls the list and has the
 * controller refresh, and reads the result from the controller's list items, anchors and arrows.
 * Game time passes through hg.Frames and hg.Seconds, so a check placed before such a call tests
 * what happens at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/tutorial/store_arrow_controller.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/ui/ui_manager.h"
#include "tests/support/headless_game.h"

namespace {

using engine::Vec2;
using game::ObjectStoreListItem;
using State = game::ObjectStoreListItemState;

// A store of eight cards on the shipped screen, none of them worth pointing
// at until a test makes it so; the list scrolled to `scroll`.
class StoreArrowTest : public ::testing::Test {
protected:
    StoreArrowTest()
        : g(hg.Game()), store(*g.ObjectStoreManager), arrows(*g.UIManager->StoreArrowController) {
        // Both values are set before RebuildStoreItems so that the list is built from them: the
        // highest id is 7, and the tests use cards 0 to 7.
        g.Config->MaxConcurrentObjects = 8;
        g.PlayerData->HighestCurrentObjectIdUnlocked = 7;
        store.RebuildStoreItems();
        for (ObjectStoreListItem* item : store.StoreListItems) item->SetState(State::Normal);
        hg.Frames(2);
    }

    // An index outside the list makes at() throw. A negative one becomes a huge size_t and throws
    // too.
    ObjectStoreListItem& Item(int i) { return *store.StoreListItems.at(static_cast<size_t>(i)); }
    /// Points at the cards `ready` (ready to promote), scrolled to `scroll`, refreshed.
    void Arrange(std::vector<int> ready, float scroll) {
        // Only adds ready cards. A second call in the same test keeps the earlier ones unless the
        // caller sets them back to Normal first.
        for (int i : ready) Item(i).SetState(State::ReadyToPromote);
        Scroll(scroll);
        arrows.RefreshArrows();
    }
    void Scroll(float x) {
        // Stopped first, so that movement left from an earlier scroll can't shift the position
        // during the frame below.
        store.ScrollRect->StopMovement();
        store.ScrollRect->SetHorizontalNormalizedPosition(x);
        hg.Frames(1);
    }
    float X(int i) { return Item(i).transform().position().x; }
    // Takes a fraction of the screen width, 0 for the left edge and 1 for the right, and returns
    // canvas units, which compare directly with X().
    float EdgeX(float viewport) const {
        return engine::Screen::ScreenToCanvas({viewport * engine::Screen::width(), 0}).x;
    }
    void Tap(const game::TutorialArrow& arrow) {
        // Measured once, so press and release land on the same point even if the arrow moves in
        // the frame between them.
        const Vec2 at =
            static_cast<engine::ui::RectTransform&>(arrow.transform()).WorldBounds().Center();
        for (auto type : {platform::PlatformEvent::Type::PointerDown,
                          platform::PlatformEvent::Type::PointerUp}) {
            const Vec2 px = engine::Screen::CanvasToScreen(at);
            platform::PlatformEvent e{type};
            e.x = px.x;
            e.y = px.y;
            hg.Host().Engine().QueueEvent(e);
            hg.Frames(1);
        }
    }

    // Must stay the first member: the references below are bound in declaration order and point
    // into the game it holds.
    testsupport::HeadlessGame hg;
    game::Game& g;
    game::ObjectStoreManager& store;
    game::StoreArrowController& arrows;
};

TEST_F(StoreArrowTest, TheSceneGivesTheArrowsTheirNamesAndThemAllTheirParts) {
    ASSERT_NE(arrows.LeftArrow, nullptr);
    ASSERT_NE(arrows.RightArrow, nullptr);
    EXPECT_EQ(arrows.LeftArrow->gameObject().name, "StoreArrowLeft");
    EXPECT_EQ(arrows.RightArrow->gameObject().name, "StoreArrowRight");
    EXPECT_EQ(arrows.StoreScroll, store.ScrollRect);
    EXPECT_NE(arrows.LeftArrowAnchor, nullptr);
    EXPECT_NE(arrows.RightArrowAnchor, nullptr);
}

TEST_F(StoreArrowTest, WhichCardEachArrowTakes) {
    struct Case {
        const char* what;
        std::vector<int> ready;
        float scroll;
        int left;  // -1: none
        int right;
    };
    // Cards 5, 6 and 7 are all ready in the fourth row, and the right arrow takes 7, the farthest.
    // The left arrow is stricter: it takes card 0 or nothing, so card 1 alone gives -1.
    const std::vector<Case> cases = {
        {"every card worth it in view", {0, 1}, 0, -1, -1},
        {"the first card scrolled off the left", {0}, 1, 0, -1},
        {"a later card off the left never takes the left arrow", {1}, 1, -1, -1},
        {"several off the right: the last of them", {5, 6, 7}, 0, -1, 7},
        {"both edges at once", {0, 7}, 0.5f, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset, cards 0 and 1 of the first row would still be ready in the second.
        for (ObjectStoreListItem* item : store.StoreListItems) item->SetState(State::Normal);
        Arrange(c.ready, c.scroll);
        EXPECT_EQ(arrows.LeftListItem, c.left < 0 ? nullptr : &Item(c.left));
        EXPECT_EQ(arrows.RightListItem, c.right < 0 ? nullptr : &Item(c.right));
        EXPECT_EQ(arrows.LeftArrow->IsShowing(), c.left >= 0);
        EXPECT_EQ(arrows.RightArrow->IsShowing(), c.right >= 0);
    }
}

TEST_F(StoreArrowTest, ArrowsSitAtTheirCardsButNeverPastTheScreenEdges) {
    Arrange({0, 7}, 0.5f);
    ASSERT_NE(arrows.LeftListItem, nullptr);
    ASSERT_NE(arrows.RightListItem, nullptr);
    const float anchorY = arrows.RightArrowAnchor->position().y;
    const float left = arrows.LeftArrowAnchor->position().x;
    const float right = arrows.RightArrowAnchor->position().x;
    // At scroll 0.5 card 0 lies left of the screen, so the larger value, the edge, wins; for card
    // 7 it is the smaller one.
    EXPECT_FLOAT_EQ(left, std::max(EdgeX(0), X(0)));
    EXPECT_FLOAT_EQ(right, std::min(EdgeX(1), X(7)));
    EXPECT_LE(right, EdgeX(1));
    EXPECT_GE(left, EdgeX(0));
    EXPECT_FLOAT_EQ(arrows.RightArrowAnchor->position().y, anchorY);
    // The arrows point outwards, their pictures on the screen side of their tips.
    EXPECT_EQ(arrows.LeftArrow->transform().position().x, left);
    EXPECT_LT(arrows.RightArrow->ArrowRoot->position().x, right + 1);
}

TEST_F(StoreArrowTest, RefreshesEveryFrameOnlyWhileAnArrowHasACard) {
    Arrange({7}, 0);
    ASSERT_TRUE(arrows.RightArrow->IsShowing());
    // Scrolled into view: the arrow goes by itself on the next frame.
    Scroll(1);
    // Scroll ran one frame and nobody called RefreshArrows, so the controller's own refresh let go
    // of the card.
    EXPECT_EQ(arrows.RightListItem, nullptr);
    EXPECT_FALSE(arrows.RightArrow->IsShowing());
    // With nothing pointed at the per-frame refresh has stopped: scrolling the
    // card away again brings no arrow until an event asks.
    Scroll(0);
    hg.Frames(3);
    EXPECT_FALSE(arrows.RightArrow->IsShowing());
    // The event refreshes the arrows within Raise itself: no frame runs before the checks.
    g.EventManager->onEnergyChanged.Raise();
    EXPECT_EQ(arrows.RightListItem, &Item(7));
    EXPECT_TRUE(arrows.RightArrow->IsShowing());
}

TEST_F(StoreArrowTest, TappingAnArrowScrollsTheListToItsCard) {
    Arrange({5, 6}, 0);
    ASSERT_EQ(arrows.RightListItem, &Item(6));
    Tap(*arrows.RightArrow);
    // The extra 0.1 s lets the scroll finish before its end position is read.
    hg.Seconds(arrows.scrollTime + 0.1);
    EXPECT_NEAR(store.ScrollRect->horizontalNormalizedPosition(), Item(6).ScrollNormalizedX(),
                0.01f);
    // A card's scroll position is its index over the last index, so card 6 of 0 to 7 gives 6/7,
    // about 0.857.
    EXPECT_NEAR(Item(6).ScrollNormalizedX(), 6.0f / 7, 1e-6f);

    // Back from the far end by the left arrow, to the start.
    Item(0).SetState(State::ReadyToPromote);
    arrows.RefreshArrows();
    ASSERT_EQ(arrows.LeftListItem, &Item(0));
    Tap(*arrows.LeftArrow);
    hg.Seconds(arrows.scrollTime + 0.1);
    EXPECT_NEAR(store.ScrollRect->horizontalNormalizedPosition(), 0, 0.01f);
    EXPECT_FALSE(arrows.LeftArrow->IsShowing());
}

TEST_F(StoreArrowTest, KeptAwayByTheTutorialUntilAllowedAgain) {
    Arrange({7}, 0);
    // Both calls take effect at once, with no frame or RefreshArrows between. Allowing the arrows
    // again brings back the one for card 7, which is still ready and out of view.
    arrows.SetArrowsAllowed(false);
    EXPECT_FALSE(arrows.RightArrow->IsShowing());
    arrows.SetArrowsAllowed(true);
    EXPECT_TRUE(arrows.RightArrow->IsShowing());
}

}  // namespace
