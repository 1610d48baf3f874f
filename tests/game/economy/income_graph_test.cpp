#include <gtest/gtest.h>

#include <vector>

#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/graph_renderer.h"
#include "game/economy/income_graph_manager.h"
#include "game/economy/income_tracker.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "tests/support/headless_game.h"

namespace {

TEST(GraphRenderer, KeepsTheLatestValuesAndMapsThemIntoItsArea) {
    game::GraphRenderer g;
    g.PositionCount = 4;
    g.Initialize({.left = 10, .bottom = 20, .width = 400, .height = 100});
    for (double v : {1, 2, 3, 4, 5}) g.AppendValue(v);
    EXPECT_EQ(g.Values, (std::vector<double>{2, 3, 4, 5}));
    g.YMin = 0;
    g.YMax = 10;
    g.RenderData();
    EXPECT_FLOAT_EQ(g.Positions[0].x, 10);
    EXPECT_FLOAT_EQ(g.Positions[3].x, 310) << "one step short of the right edge";
    EXPECT_FLOAT_EQ(g.Positions[3].y, 70);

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
    graph.AddData(40);
    EXPECT_EQ(graph.Graph.YMax, 80) << "the highest sample at half height";

    game::Game& again = hg.Restart();
    const std::vector<double>& restored = again.IncomeGraphManager->Graph.Values;
    ASSERT_FALSE(restored.empty());
    // The new process's first sample follows the last save's, which come back to 2 digits.
    EXPECT_NEAR(restored[restored.size() - 2], 40, 0.5);
    EXPECT_EQ(restored.size(), points);

    again.IncomeGraphManager->ResetAfterPrestige();
    EXPECT_EQ(again.IncomeGraphManager->Graph.GetMaxValue(), 1);
    EXPECT_EQ(again.IncomeGraphManager->Graph.YMax, 2);
}

}  // namespace
