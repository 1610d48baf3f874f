#pragma once
// The points of a line graph: a window of the latest values, oldest first,
// mapped into an area (left, bottom, width, height) over the range YMin to
// YMax. Saved as each value's share of the range, to two significant digits,
// which keeps the save small whatever the size of the numbers.

#include <vector>

#include "engine/math.h"
#include "game/persistence/game_state_data.h"

namespace game {

class GraphRenderer {
public:
    struct Area {
        float left = 0;
        float bottom = 0;
        float width = 1;
        float height = 1;
    };

    int PositionCount = 0;
    double YMin = 0;
    double YMax = 1;
    std::vector<double> Values;
    /// One per PositionCount; points beyond the values held keep their place.
    std::vector<engine::Vec2> Positions;

    /// Sizes the line to PositionCount points inside `area`.
    void Initialize(Area area);
    void ZeroAllValues();
    void RenderData();
    /// Appends `value`, dropping the oldest beyond PositionCount.
    void AppendValue(double value);
    /// The largest value, never below 1.
    double GetMaxValue() const;

    IncomeGraphData PersistenceData() const;
    void SetPersistenceData(const IncomeGraphData& data);

private:
    Area area;
};

}  // namespace game
