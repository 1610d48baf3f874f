#include "game/economy/income_graph_manager.h"

#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/income_tracker.h"

namespace game {

void IncomeGraphManager::ColdBoot() {
    Graph.YMin = 0;
    Graph.PositionCount = game->Config->IncomeGraphDataPoints;
    Graph.SampleInterval = game->Config->IncomeGraphInterval;
    RecalculateYMax();
    Graph.Initialize(GraphArea);
    StartRoutine(SampleRoutine());
}

void IncomeGraphManager::RecalculateYMax() {
    Graph.YMax = 2 * Graph.GetMaxValue();
}

void IncomeGraphManager::AddData(double value) {
    Graph.AppendValue(value);
    RecalculateYMax();
    // Drawn again in the new range, so the newest point is never off the top.
    Graph.RenderData();
}

void IncomeGraphManager::ResetAfterPrestige() {
    Graph.ZeroAllValues();
    RecalculateYMax();
    Graph.RenderData();  // the axis names the new range
}

engine::Routine IncomeGraphManager::SampleRoutine() {
    for (;;) {
        AddData(game->IncomeTracker->CurrentIncomeRateDisplayed);
        co_await engine::WaitForSeconds(game->Config->IncomeGraphInterval);
    }
}

}  // namespace game
