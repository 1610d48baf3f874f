#pragma once
// A line graph of the latest values, oldest first, mapped into an area (left,
// bottom, width, height) over the range YMin to YMax. Saved as each value's
// share of the range, to two significant digits, which keeps the save small
// whatever the size of the numbers.
//
// Drawn, when its line and texts are wired (game/scene/income_graph_template),
// with the newest value as a rate, the value axis at the bottom, the middle
// (where the highest value sits) and the top, and the time of play along the
// bottom, newest on the right.

#include <string>
#include <vector>

#include "engine/math.h"
#include "game/persistence/game_state_data.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class LineGraphic;
class Text;
}  // namespace engine::ui

namespace game {

class GraphRenderer {
public:
    struct Area {
        float left = 0;
        float bottom = 0;
        float width = 1;
        float height = 1;
    };
    /// A text of an axis and the point of the axis it names, in the area's space.
    struct Label {
        std::string text;
        engine::Vec2 at;
    };
    /// The texts the graph writes into; all may be null.
    struct Texts {
        engine::ui::Text* CurrentValue = nullptr;
        /// Bottom, middle and top of the value axis.
        std::vector<engine::ui::Text*> ValueAxis;
        /// As many as the time axis may need (TimeAxisLabels: at most 4);
        /// those not needed are hidden.
        std::vector<engine::ui::Text*> TimeAxis;
        /// A mark on the newest point.
        engine::Transform* NewestMarker = nullptr;
    };

    int PositionCount = 0;
    double YMin = 0;
    double YMax = 1;
    std::vector<double> Values;
    /// One per PositionCount; points beyond the values held keep their place.
    std::vector<engine::Vec2> Positions;
    /// Seconds of play between two values; 0 leaves the time axis bare.
    double SampleInterval = 0;
    /// The line the points go to (in the area's space); null draws nothing.
    engine::ui::LineGraphic* GraphLineRenderer = nullptr;
    Texts Labels;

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

    /// The values drawn: those held, at most PositionCount.
    size_t DrawnCount() const;
    /// The newest value as a rate, "1.23k/s" ("0/s" with none).
    std::string CurrentValueText() const;
    /// YMin, the middle and YMax in letter-suffix form, on the left edge.
    std::vector<Label> ValueAxisLabels() const;
    /// "now" under the newest point, then older marks to the left at a round
    /// step of play time ("-15 min"), at most four in all, none older than
    /// the oldest point.
    std::vector<Label> TimeAxisLabels() const;

private:
    void ShowLabels();

    Area area;
};

}  // namespace game
