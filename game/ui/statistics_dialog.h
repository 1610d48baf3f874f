#pragma once
// The statistics: where the run's Energy came from. A stacked bar chart of
// the last 24 hours by source (the largest sources on their own, the rest
// as "Other", with a legend), and a table of this run's totals by source
// with each one's share, largest first. Opened from the options; the
// figures come from the Energy breakdown and are read again every second
// while the dialog is open.

#include <string>
#include <vector>

#include "engine/math.h"
#include "game/economy/energy_breakdown.h"
#include "game/ui/base_dialog.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class StatisticsDialog : public BaseDialog {
public:
    /// Sources the chart shows on their own; the rest are one "Other".
    static constexpr int kChartSources = 5;
    /// Rows of the table; past them the smallest sources share the last row.
    static constexpr int kTableRows = 10;

    /// One band of the chart: a source, or "Other", hour by hour, oldest first.
    struct ChartSeries {
        std::string Name;
        std::vector<double> Hours;
    };
    /// One row of the table.
    struct TableRow {
        std::string Name;
        double Energy = 0;
        /// Of this run's total, in percent.
        double Share = 0;
    };

    // Set with the scene (all may be left empty).
    /// Per hour, oldest first: a bar segment per series, bottom first.
    std::vector<std::vector<engine::ui::Image*>> Bars;
    /// The plot's height in canvas units; segments stand on its bottom edge.
    float PlotHeight = 1;
    float PlotBottom = 0;
    /// One per series (kChartSources + 1, "Other" last), in the series' colours.
    std::vector<engine::Color> SeriesColors;
    std::vector<engine::ui::Image*> LegendSwatches;
    std::vector<engine::ui::Text*> LegendTexts;
    /// The value at the top of the plot.
    engine::ui::Text* ChartTopText = nullptr;
    /// Shown over the chart while nothing has been earned.
    engine::ui::Text* ChartEmptyText = nullptr;
    std::vector<engine::ui::Text*> RowNames;
    std::vector<engine::ui::Text*> RowEnergies;
    std::vector<engine::ui::Text*> RowShares;
    engine::ui::Text* TotalText = nullptr;

    using BaseDialog::Show;
    void Show() override;
    void Update() override;
    /// Writes the chart and the table.
    void Refresh();

    /// What the chart shows: the series with anything in the last hours,
    /// largest first, "Other" last.
    std::vector<ChartSeries> Chart() const;
    /// What the table shows.
    std::vector<TableRow> Table() const;

    /// "12.3 %", "< 0.1 %" for a share too small to show.
    static std::string ShareText(double percent);

private:
    const EnergyBreakdown* Breakdown() const;
    float sinceRefresh = 0;
};

}  // namespace game
