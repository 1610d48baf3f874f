/*
 * Turns the Energy breakdown into a stacked hourly chart and a table of run totals. Refresh asks
 * Chart and Table for plain data, then writes it into the scene's widgets and hides those that
 * have nothing to show. Position links the two sides: series i uses segment i of each bar, colour
 * i and legend entry i, so the scene's lists must follow the same order. Without a breakdown both
 * results are empty and the dialog falls back to its empty state.
 */
#include "game/ui/statistics_dialog.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game.h"
#include "game/numbers/double_extension.h"

namespace game {
namespace {

constexpr float kRefreshSeconds = 1;

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

void SetShown(engine::Component* part, bool shown) {
    if (part != nullptr) part->gameObject().SetActive(shown);
}

}  // namespace

const EnergyBreakdown* StatisticsDialog::Breakdown() const {
    return game != nullptr ? game->EnergyBreakdown : nullptr;
}

std::string StatisticsDialog::ShareText(double percent) {
    // A share of 0.04 would print as 0.0 % and look like nothing; an exact 0 still prints that
    // way.
    if (percent > 0 && percent < 0.1) return "< 0.1 %";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f %%", percent);
    return buffer;
}

std::vector<StatisticsDialog::ChartSeries> StatisticsDialog::Chart() const {
    const EnergyBreakdown* breakdown = Breakdown();
    if (breakdown == nullptr) return {};
    const std::vector<EnergyBreakdown::Hour> hours = breakdown->History();

    // The sources ranked by what they made over the whole chart.
    std::map<std::string, double> sums;
    // Kept beside the sums because ranking works on keys, while looking up a display name needs
    // the source itself.
    std::map<std::string, EnergySource> sources;
    for (const EnergyBreakdown::Hour& hour : hours)
        for (const EnergyBreakdown::Total& t : hour.Sources) {
            sums[t.Source.Key()] += t.Energy;
            sources.emplace(t.Source.Key(), t.Source);
        }
    std::vector<std::pair<std::string, double>> ranked(sums.begin(), sums.end());
    // The map hands over the sources in key order and the stable sort keeps that order for ties,
    // so equal sources do not swap bands between refreshes.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // "Other" only when it would hold two or more: one more source has a
    // band of its own instead.
    constexpr size_t kOwn = kChartSources;
    // With five own bands, six sources get six bands, while seven get five and an "Other" that
    // holds two.
    const size_t own = ranked.size() <= kOwn + 1 ? ranked.size() : kOwn;

    std::vector<ChartSeries> series;
    std::map<std::string, size_t> bandOf;
    for (size_t i = 0; i < own; ++i) {
        bandOf[ranked[i].first] = i;
        // Every band starts with a zero for each hour, so an hour in which the source made nothing
        // needs no special case.
        series.push_back({breakdown->SourceName(sources.at(ranked[i].first)),
                          std::vector<double>(hours.size(), 0)});
    }
    if (own < ranked.size()) series.push_back({"Other", std::vector<double>(hours.size(), 0)});
    for (size_t h = 0; h < hours.size(); ++h)
        for (const EnergyBreakdown::Total& t : hours[h].Sources) {
            auto it = bandOf.find(t.Source.Key());
            // A key without a band was ranked past the cut, and then index own is "Other", which
            // was added right after the own bands.
            series[it != bandOf.end() ? it->second : own].Hours[h] += t.Energy;
        }
    return series;
}

std::vector<StatisticsDialog::TableRow> StatisticsDialog::Table() const {
    const EnergyBreakdown* breakdown = Breakdown();
    if (breakdown == nullptr) return {};
    const std::vector<EnergyBreakdown::Total> totals = breakdown->RunTotals();
    double sum = 0;
    for (const auto& t : totals) sum += t.Energy;
    // A run that has earned nothing gives shares of 0 instead of dividing by zero.
    auto share = [sum](double energy) { return sum > 0 ? energy / sum * 100 : 0; };

    std::vector<TableRow> rows;
    constexpr size_t kRows = kTableRows;
    // Ten totals fill ten rows; eleven give nine rows and "Other (2 sources)". Nothing here sorts,
    // so the largest-first order relies on how RunTotals returns them.
    const size_t own = totals.size() <= kRows ? totals.size() : kRows - 1;
    for (size_t i = 0; i < own; ++i)
        rows.push_back(
            {breakdown->SourceName(totals[i].Source), totals[i].Energy, share(totals[i].Energy)});
    if (own < totals.size()) {
        double rest = 0;
        for (size_t i = own; i < totals.size(); ++i) rest += totals[i].Energy;
        rows.push_back(
            {"Other (" + std::to_string(totals.size() - own) + " sources)", rest, share(rest)});
    }
    return rows;
}

void StatisticsDialog::Show() {
    BaseDialog::Show();
    // Fills the widgets at once instead of leaving old figures until the next timed refresh.
    Refresh();
}

void StatisticsDialog::Update() {
    // Unscaled time keeps the figures updating while the game's time is slowed or stopped.
    sinceRefresh += engine::Time::unscaledDeltaTime();
    if (sinceRefresh < kRefreshSeconds) return;
    Refresh();
}

void StatisticsDialog::Refresh() {
    sinceRefresh = 0;

    // The chart: each hour's bar stacks its series, the largest at the bottom.
    const std::vector<ChartSeries> chart = Chart();
    const size_t hourCount = chart.empty() ? 0 : chart.front().Hours.size();
    double top = 0;
    for (size_t h = 0; h < hourCount; ++h) {
        double bar = 0;
        for (const ChartSeries& s : chart) bar += s.Hours[h];
        // The tallest whole stack sets the scale: with a top of 200, a bar of 50 reaches a quarter
        // of the plot's height.
        top = std::max(top, bar);
    }
    for (size_t h = 0; h < Bars.size(); ++h) {
        float y = PlotBottom;
        for (size_t s = 0; s < Bars[h].size(); ++s) {
            engine::ui::Image* segment = Bars[h][s];
            if (segment == nullptr) continue;
            const double value = s < chart.size() && h < hourCount ? chart[s].Hours[h] : 0;
            const float height = top > 0 ? static_cast<float>(value / top) * PlotHeight : 0;
            SetShown(segment, height >= 1);
            // A segment under one unit is hidden and does not raise y, so the next one closes the
            // gap.
            if (height < 1) continue;
            engine::ui::RectTransform& rect = engine::ui::RectOf(*segment);
            const engine::Vec2 at = rect.anchoredPosition();
            rect.SetSizeDelta({rect.sizeDelta().x, height});
            // The position set is the segment's middle, which assumes a centred pivot: from y 0 a
            // height of 40 is placed at 20, and the next segment starts at 40.
            rect.SetAnchoredPosition({at.x, y + height / 2});
            if (s < SeriesColors.size()) segment->color = SeriesColors[s];
            y += height;
        }
    }
    SetText(ChartTopText, top > 0 ? DoubleExtension::ToLetterSuffix(top) : "");
    SetShown(ChartEmptyText, top <= 0);
    for (size_t i = 0; i < LegendTexts.size(); ++i) {
        const bool shown = i < chart.size();
        SetShown(LegendTexts[i], shown);
        if (i < LegendSwatches.size()) SetShown(LegendSwatches[i], shown);
        if (shown) SetText(LegendTexts[i], chart[i].Name);
    }

    // The table.
    const std::vector<TableRow> rows = Table();
    // Summed from the data rows, "Other" included, so the total is complete even if the scene has
    // fewer row widgets.
    double total = 0;
    for (const TableRow& row : rows) total += row.Energy;
    for (size_t i = 0; i < RowNames.size(); ++i) {
        const bool shown = i < rows.size();
        SetShown(RowNames[i], shown);
        // The lists are filled separately and may be shorter than RowNames, so each index is
        // checked.
        if (i < RowEnergies.size()) SetShown(RowEnergies[i], shown);
        if (i < RowShares.size()) SetShown(RowShares[i], shown);
        if (!shown) continue;
        SetText(RowNames[i], rows[i].Name);
        if (i < RowEnergies.size())
            SetText(RowEnergies[i], DoubleExtension::ToLetterSuffix(rows[i].Energy));
        if (i < RowShares.size()) SetText(RowShares[i], ShareText(rows[i].Share));
    }
    SetText(TotalText, rows.empty() ? "Nothing earned yet this run"
                                    : "Total " + DoubleExtension::ToLetterSuffix(total));
}

}  // namespace game
