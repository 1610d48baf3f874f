/*
 * Checks the income graph from its arithmetic up to the running game. The first tests drive a bare
 * renderer: values enter at the newest end, are scaled into an area, and come out as points, axis
 * texts or a compact saved form. The card test renders the graph and reads pixels back, because a
 * flipped line would still have plausible coordinates. The last test runs a headless game, where a
 * manager samples the income rate on a timer, and follows the samples through a restart and a
 * prestige.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/line_graphic.h"
#include "engine/ui/ui_builder.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/graph_renderer.h"
#include "game/economy/income_graph_manager.h"
#include "game/economy/income_tracker.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/scene/income_graph_template.h"
#include "game/ui/options_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "tests/support/headless_game.h"
#include "tests/support/render_harness.h"

namespace {

TEST(GraphRenderer, KeepsTheLatestValuesAndMapsThemIntoItsArea) {
    game::GraphRenderer g;
    g.PositionCount = 4;
    g.Initialize({.left = 10, .bottom = 20, .width = 400, .height = 100});
    for (double v : {1, 2, 3, 4, 5}) g.AppendValue(v);
    EXPECT_EQ(g.Values, (std::vector<double>{2, 3, 4, 5}));
    g.YMin = 0;
    g.YMax = 10;
    // The step is the width divided by the count, not by the gaps between points: 400 / 4 = 100,
    // so the points stand at x = 10, 110, 210 and 310. The newest value, 5 of 10, lies at 20 + 0.5
    // * 100 = 70.
    g.RenderData();
    EXPECT_FLOAT_EQ(g.Positions[0].x, 10);
    EXPECT_FLOAT_EQ(g.Positions[3].x, 310) << "one step short of the right edge";
    EXPECT_FLOAT_EQ(g.Positions[3].y, 70);

    // The floor matters because the scale's top is set to twice this maximum: a graph of zeros
    // would otherwise get a range of zero.
    g.Values = {0.5, 0.5};
    EXPECT_EQ(g.GetMaxValue(), 1) << "never below 1";
    g.Values = {50, 50};
    g.RenderData();
    EXPECT_FLOAT_EQ(g.Positions[0].y, 120) << "clamped to the top";
}

TEST(GraphRenderer, SavesEachValueAsItsShareOfTheRangeToTwoDigits) {
    game::GraphRenderer g;
    g.PositionCount = 3;
    g.YMin = 0;
    g.YMax = 10000;
    // Fractions are saved, so YMax has to travel with them: 1234.5 / 10000 = 0.12345 becomes
    // "0.12" and returns as 0.12 * 10000 = 1200.
    g.Values = {1234.5, 0, 10000};
    game::IncomeGraphData saved = g.PersistenceData();
    EXPECT_EQ(saved.DataValues, (std::vector<std::string>{"0.12", "0", "1"}));

    game::GraphRenderer back;
    back.SetPersistenceData(saved);
    EXPECT_EQ(back.YMax, 10000);
    ASSERT_EQ(back.Values.size(), 3u);
    EXPECT_NEAR(back.Values[0], 1200, 1e-9);
    EXPECT_NEAR(back.Values[2], 10000, 1e-9);
}

// An hour of samples a minute apart, rising to 60 at the newest.
game::GraphRenderer RisingHour(game::GraphRenderer::Area area) {
    game::GraphRenderer g;
    g.PositionCount = 60;
    g.SampleInterval = 60;
    g.Initialize(area);
    for (int i = 1; i <= 60; ++i) g.AppendValue(i);
    // The range has to be set before RenderData, which maps values with the range it finds. Here
    // 60 of 120 lands at half height.
    g.YMax = 2 * g.GetMaxValue();
    g.RenderData();
    return g;
}

std::vector<std::string> TextsOf(const std::vector<game::GraphRenderer::Label>& labels) {
    std::vector<std::string> texts;
    for (const auto& l : labels) texts.push_back(l.text);
    return texts;
}

TEST(GraphRenderer, ItsAxesNameTheScaleAndThePlayTimeNewestOnTheRight) {
    game::GraphRenderer g = RisingHour({.left = 0, .bottom = 0, .width = 600, .height = 300});
    EXPECT_EQ(g.CurrentValueText(), "60/s");
    // The highest value sits on the middle line, which names it.
    EXPECT_FLOAT_EQ(g.Positions.back().y, 150);
    EXPECT_FLOAT_EQ(g.Positions.back().x, 590);
    EXPECT_LT(g.Positions.front().y, g.Positions.back().y) << "the oldest, smallest, lower";
    const auto values = g.ValueAxisLabels();
    EXPECT_EQ(TextsOf(values), (std::vector<std::string>{"0", "60", "120"}));
    EXPECT_FLOAT_EQ(values[0].at.y, 0);
    EXPECT_FLOAT_EQ(values[1].at.y, 150);
    EXPECT_FLOAT_EQ(values[2].at.y, 300);

    // Labels stand on samples: one step is 600 / 60 = 10 wide, so 15 minutes take 150 units. There
    // is no -60 min label, as the oldest of 60 samples is only 59 intervals old.
    const auto times = g.TimeAxisLabels();
    EXPECT_EQ(TextsOf(times), (std::vector<std::string>{"now", "-15 min", "-30 min", "-45 min"}));
    ASSERT_EQ(times.size(), 4u);
    EXPECT_FLOAT_EQ(times[0].at.x, 590) << "now under the newest point";
    EXPECT_FLOAT_EQ(times[1].at.x, 440) << "15 samples to the left";
    EXPECT_FLOAT_EQ(times[3].at.x, 140);

    struct Case {
        double interval;
        int count;
        std::vector<std::string> labels;
    };
    // The same limit applies here: 24 hourly samples reach back 23 hours, so -24 hr is left out,
    // and 10 samples a minute apart reach back 9 minutes.
    const Case cases[] = {
        {1, 60, {"now", "-15 sec", "-30 sec", "-45 sec"}},
        {3600, 24, {"now", "-6 hr", "-12 hr", "-18 hr"}},
        {60, 10, {"now", "-5 min"}},
        {60, 1, {"now"}},
        {0, 60, {}},  // no interval known: no time axis
    };
    for (const Case& c : cases) {
        game::GraphRenderer h;
        h.PositionCount = c.count;
        h.SampleInterval = c.interval;
        h.Initialize({.left = 0, .bottom = 0, .width = 600, .height = 300});
        h.ZeroAllValues();
        EXPECT_EQ(TextsOf(h.TimeAxisLabels()), c.labels) << c.interval << " s x " << c.count;
    }
}

TEST(GraphRenderer, TheCardDrawsTheLineRightSideUpWithItsTexts) {
    testsupport::RenderHarness h;
    h.Scene().FinishLoading();
    engine::ui::UIBuilder ui(h.Scene());
    engine::ui::Canvas& canvas = ui.CreateCanvas("HUD");
    game::GraphRenderer g;
    g.PositionCount = 60;
    g.SampleInterval = 60;
    g.Initialize(game::IncomeGraphTemplate::Build(ui, canvas.transform(), {},
                                                  game::IncomeGraphTemplate::kSize, g));
    // Held values fewer than the points: the line has only those.
    g.AppendValue(5);
    ASSERT_NE(g.GraphLineRenderer, nullptr);
    EXPECT_EQ(g.GraphLineRenderer->positions().size(), 1u);
    // After the 5 come 28 zeros and 31 values of 1000, filling the 60 points. The lopsided shape
    // gives the mirror checks their meaning: index 10 holds 0, index 45 holds 1000.
    for (int i = 2; i <= 60; ++i) g.AppendValue(i < 30 ? 0 : 1000);
    g.YMax = 1250;
    g.RenderData();
    h.Frames(2);

    EXPECT_EQ(g.Labels.CurrentValue->text, "1k/s");
    EXPECT_EQ(g.Labels.ValueAxis[2]->text, "1.25k");
    EXPECT_EQ(g.GraphLineRenderer->positions().size(), 60u);
    // The line is drawn where its points are: high on the right, low on the
    // left, and not mirrored.
    platform::Image pixels = h.Pixels();
    // Positions are local to the line's transform, so a point passes through that transform and
    // the canvas mapping before its pixel can be read.
    auto isLine = [&](engine::Vec2 local) {
        engine::Vec2 at =
            engine::Screen::CanvasToScreen(g.GraphLineRenderer->transform().TransformPoint(local));
        const uint8_t* p = pixels.At(static_cast<int>(at.x), static_cast<int>(at.y));
        return p[0] > 200 && p[1] > 130 && p[1] < 210 && p[2] < 110;  // orange
    };
    const engine::Vec2 high = g.Positions[45];
    const engine::Vec2 low = g.Positions[10];
    EXPECT_TRUE(isLine(high));
    EXPECT_TRUE(isLine(low));
    EXPECT_FALSE(isLine({high.x, -high.y})) << "drawn upside down";
    EXPECT_FALSE(isLine({-high.x, high.y})) << "drawn back to front";
}

TEST(IncomeGraph, SamplesTheShownRateAndKeepsItOverARestart) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::IncomeGraphManager& graph = *g.IncomeGraphManager;
    const auto points = static_cast<size_t>(g.Config->IncomeGraphDataPoints);
    ASSERT_GT(points, 0u);
    EXPECT_EQ(graph.Graph.Values.size(), points) << "a new game starts flat";
    g.Config->IncomeGraphInterval = 1;
    g.MergeableObjectManager->CreateMergeableObject(0);
    hg.Seconds(61);  // the shipped interval's wait, then one a second
    EXPECT_GT(graph.Graph.Values.back(), 0) << "the rate the HUD shows, sampled";
    EXPECT_EQ(graph.Graph.Values.size(), points);
    // This sample skips the timer and becomes the newest. The check after the restart relies on it
    // being the last one saved.
    graph.AddData(40);
    EXPECT_EQ(graph.Graph.YMax, 80) << "the highest sample at half height";
    // The options dialog shows it.
    ASSERT_NE(graph.Graph.Labels.CurrentValue, nullptr);
    EXPECT_TRUE(graph.Graph.Labels.CurrentValue->transform().IsChildOf(
        g.UIManager->OptionsDialog->transform()));
    EXPECT_EQ(graph.Graph.Labels.CurrentValue->text, "40/s");
    EXPECT_EQ(graph.Graph.Labels.ValueAxis[2]->text, "80");

    // Against a YMax of 80 the 40 is saved as half the range. Later checks go through again, since
    // g and graph refer to the game before the restart.
    game::Game& again = hg.Restart();
    const std::vector<double>& restored = again.IncomeGraphManager->Graph.Values;
    ASSERT_FALSE(restored.empty());
    // The new process's first sample follows the last save's, which come back to 2 digits.
    EXPECT_NEAR(restored[restored.size() - 2], 40, 0.5);
    EXPECT_EQ(restored.size(), points);

    again.IncomeGraphManager->ResetAfterPrestige();
    EXPECT_EQ(again.IncomeGraphManager->Graph.GetMaxValue(), 1);
    EXPECT_EQ(again.IncomeGraphManager->Graph.YMax, 2);
    EXPECT_EQ(again.IncomeGraphManager->Graph.Labels.ValueAxis[2]->text, "2")
        << "the flattened graph's axis is drawn again";
}

}  // namespace
