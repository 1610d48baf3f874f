/*
 * Exercises a scroll view through drags, flings and taps, reading the content's offset after a
 * number of frames. The fixture fills a horizontal view with cards whose row and fitter set the
 * content's width, and records each elastic stretch report. Its constructor ends by running a
 * frame, so tests start with the content laid out and at its left end. Time passes only when
 * frames run, so coasting and springing back are checked by counting frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/ui_builder.h"
#include "tests/support/render_harness.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::ElasticStretch;
using engine::ui::ScrollEdge;
using engine::ui::UIBuilder;

// A store list: a 1000 x 400 horizontal scroll view of six 280-wide cards.
class ScrollTest : public ::testing::Test {
protected:
    ScrollTest() : ui(h.Scene()) {
        h.Scene().FinishLoading();
        engine::ui::Canvas& canvas = ui.CreateCanvas("HUD");
        scroll =
            &ui.CreateScrollView("Store", canvas.transform(), {0, 0}, {1000, 400}, true, false);
        content = &UIBuilder::ContentOf(*scroll);
        // The row places the cards and works out the width they need, and the fitter then gives
        // the content that width. The range that can be scrolled therefore follows the cards.
        auto& row = content->gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
        row.spacing = 20;
        row.padding = {10, 10, 0, 0};
        row.childForceExpandWidth = false;
        content->gameObject().AddComponent<engine::ui::ContentSizeFitter>().horizontalFit =
            engine::ui::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 6; ++i)
            cards.push_back(&ui.CreateButton("Card" + std::to_string(i), *content, "", nullptr,
                                             Color::White(), {}, {280, 400}));
        scroll->onElasticStretch.AddListener(
            [this](const ElasticStretch& s) { stretches.push_back(s); });
        h.Frames(1);
    }
    // Zero at the start and negative further along, since the content moves left to show what is
    // on its right.
    float X() const { return content->anchoredPosition().x; }

    testsupport::RenderHarness h;
    UIBuilder ui;
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;
    std::vector<engine::ui::Button*> cards;
    std::vector<ElasticStretch> stretches;
};

TEST_F(ScrollTest, TheContentIsAsWideAsItsCards) {
    EXPECT_FLOAT_EQ(content->rect().width, 10 + 6 * 280 + 5 * 20 + 10);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    scroll->SetHorizontalNormalizedPosition(1);
    // The content is 1800 wide and the view 1000, so 800 can be scrolled, and a normalized
    // position of 1 is an offset of -800.
    EXPECT_FLOAT_EQ(X(), -(1800 - 1000));
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

TEST_F(ScrollTest, FollowsTheFingerThenCoastsAndSlowsDown) {
    // A slow drag: the content follows, and stops when the finger rests.
    h.Drag({300, 0}, {-100, 0}, 16, false);
    // The finger went 400 to the left and is still down. The content has followed it, less than
    // 100 behind.
    EXPECT_LT(X(), -300);
    EXPECT_GT(X(), -400);
    h.Frames(20);  // holding still lets the velocity die away
    h.Up({-100, 0});
    const float rest = X();
    h.Frames(10);
    EXPECT_NEAR(X(), rest, 5);

    // A fling: fast moves, then let go. It goes on moving, more and more slowly.
    h.Drag({300, 0}, {100, 0}, 4);
    // The offset at the moment of release, against which the two six-frame stretches are compared.
    const float released = X();
    h.Frames(6);
    const float after6 = X();
    h.Frames(6);
    const float after12 = X();
    EXPECT_LT(after6, released - 20);
    EXPECT_LT(after12, after6);
    // Both sides cover six frames, so the shorter distance means a lower speed.
    EXPECT_LT(after6 - after12, released - after6);  // slowing down
    h.Frames(240);
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
    // The far end is at -800, with half a unit allowed.
    EXPECT_GE(X(), -800.5f);  // and it came to rest within the content
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 0.3f);
}

TEST_F(ScrollTest, PulledPastItsStartItStretchesReportsAndSpringsBack) {
    h.Drag({-200, 0}, {200, 0}, 8, false);
    ASSERT_FALSE(stretches.empty());
    // A copy, because later reports are added to the vector and could leave a reference dangling.
    const ElasticStretch last = stretches.back();
    EXPECT_EQ(last.edge, ScrollEdge::Left);
    EXPECT_FALSE(last.released);
    // The edge resists: the content moved less than the finger.
    EXPECT_GT(last.amount, 20);
    EXPECT_LT(last.amount, 350);
    // The reported amount is how far the content has really been pulled past its edge, not how far
    // the finger went.
    EXPECT_NEAR(X(), last.amount, 0.5f);
    for (size_t i = 1; i < stretches.size(); ++i)
        EXPECT_GE(stretches[i].amount, stretches[i - 1].amount);

    h.Up({200, 0});
    ASSERT_TRUE(stretches.back().released);
    EXPECT_EQ(stretches.back().edge, ScrollEdge::Left);
    // Counted after the release report, so the check at the end catches anything sent during the
    // return.
    const size_t reports = stretches.size();
    h.Frames(60);
    EXPECT_NEAR(X(), 0, 0.5f);
    EXPECT_EQ(stretches.size(), reports);  // springing back is not a new pull
}

TEST_F(ScrollTest, APullDownOnAHorizontalListReportsTheTopEdge) {
    // The lower store lists hide on a swipe down: vertical pull, nothing to scroll vertically.
    scroll->vertical = true;
    // The finger goes down 250 and pulls the content away from the top edge. Drag lets go at the
    // end here, so the last report is the released one.
    h.Drag({0, 100}, {0, -150}, 6);
    ASSERT_FALSE(stretches.empty());
    EXPECT_EQ(stretches.back().edge, ScrollEdge::Top);
    EXPECT_TRUE(stretches.back().released);
    h.Frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollTest, DraggingACardScrollsInsteadOfClicking) {
    int clicks = 0;
    cards[1]->onClick.AddListener([&] { ++clicks; });
    // Read after the layout has run, so the taps land wherever the row put this card.
    const Vec2 card = cards[1]->transform().position();
    h.Down(card);
    h.Up(card);
    EXPECT_EQ(clicks, 1);
    // Begins on the card, just like the tap. Only the 120 of travel turns it into a scroll and
    // cancels the click.
    h.Drag(card, card + Vec2{-120, 0}, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(cards[1]->IsPressed());
}

TEST_F(ScrollTest, CardsOutsideTheViewportAreClippedForDrawingAndTouch) {
    // Card 3 spans x 410..690 on screen; the view ends at 500.
    int clicks = 0;
    cards[3]->onClick.AddListener([&] { ++clicks; });
    auto& card = static_cast<engine::ui::RectTransform&>(cards[3]->transform());
    // The card's own rectangle holds both points, so if only one of them clicks, the view's edge
    // at 500 made the difference.
    ASSERT_TRUE(card.ContainsWorldPoint({520, 0}));
    ASSERT_TRUE(card.ContainsWorldPoint({450, 0}));
    h.Down({520, 0});
    h.Up({520, 0});
    EXPECT_EQ(clicks, 0);
    h.Down({450, 0});
    h.Up({450, 0});
    EXPECT_EQ(clicks, 1);
    bool clipsToView = false;
    // Looks through the recorded draws for a clip of exactly the view's size, which shows that
    // drawing is cut off at the same bounds as touch.
    for (const auto& d : h.Device().Draws())
        if (d.kind == platform::RecordedDraw::Kind::Clip && d.clipOn && d.clip.w == 1000 &&
            d.clip.h == 400)
            clipsToView = true;
    EXPECT_TRUE(clipsToView);
}

}  // namespace
