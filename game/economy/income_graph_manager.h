#pragma once
// Samples the income rate the HUD shows at a fixed interval into a line
// graph, saved with the game. The options dialog shows it.

#include "engine/routine.h"
#include "game/core/base_manager.h"
#include "game/economy/graph_renderer.h"
#include "game/persistence/game_state_data.h"

namespace game {

class IncomeGraphManager : public BaseManager {
public:
    GraphRenderer Graph;
    /// Where the graph is drawn, in its line's space (set with the scene; a
    /// unit square without one).
    GraphRenderer::Area GraphArea;

    /// The saved graph, before the first resume (resume step 7).
    void SetPersistedData(const game::IncomeGraphData& data) { Graph.SetPersistenceData(data); }
    game::IncomeGraphData PersistedData() const { return Graph.PersistenceData(); }

    void ColdBoot() override;
    /// The highest sample at half height.
    void RecalculateYMax();
    void AddData(double value);
    /// A prestige flattens the graph.
    void ResetAfterPrestige();

private:
    engine::Routine SampleRoutine();
};

}  // namespace game
