/*
 * Builds the statistics dialog: a stacked bar chart of Energy by source and hour, a legend under
 * it and a table of sources below that. Everything is made once, with bars hidden and changing
 * texts empty, and stored in the dialog's lists by index. One index means the same source in a
 * bar's segments, the legend and the series colours. The three blocks are placed by hand from the
 * card's position and size, so moving the card moves the legend and the table with it.
 */
#include "game/scene/statistics_scene.h"

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/core/game.h"
#include "game/economy/energy_breakdown.h"
#include "game/scene/dialog_parts.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/ui_palette.h"
#include "game/ui/statistics_dialog.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::TextAnchor;

// The panel's origin is its centre, so its edges are at 470 to either side and 820 up and down.
const Vec2 kPanel{940, 1640};
// The chart card, dark like the income graph's, and its plot inside.
const Vec2 kCard{860, 540};
// With the card 540 high, this puts its top at 655 and its bottom at 115.
constexpr float kCardY = 385;
// These four are margins between the card's edges and the plot: the left one leaves room for the
// value labels, the top one for the title and the bottom one for the hours.
constexpr float kPlotLeft = 110;
constexpr float kPlotRight = 30;
constexpr float kPlotTop = 86;
constexpr float kPlotBottom = 58;
const Color kGrid = Color::FromBytes(255, 255, 255, 40);
const Color kAxis = Color::FromBytes(255, 255, 255, 110);
const Color kRowShade = Color::FromBytes(238, 240, 248);

// Five sources and "Other": far apart in hue and in lightness, so the
// bands stay apart for every eye; "Other" is a quiet grey.
const Color kSeries[] = {
    Color::FromBytes(255, 175, 50),   // orange
    Color::FromBytes(80, 150, 240),   // blue
    Color::FromBytes(110, 215, 140),  // green
    Color::FromBytes(230, 95, 150),   // pink
    Color::FromBytes(250, 235, 120),  // pale yellow
    Color::FromBytes(140, 146, 180),  // grey
};
// Each source drawn in the chart needs a colour, plus one for "Other"; the loops below index
// kSeries up to kChartSources inclusive and would run past its end without this match.
static_assert(std::size(kSeries) == StatisticsDialog::kChartSources + 1);

engine::ui::Text& Label(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                        const std::string& text, float size, Color color, TextAnchor align, Vec2 at,
                        Vec2 box) {
    engine::ui::Text& t = ui.CreateText(name, parent, text, size, color, align, at, box);
    t.raycastTarget = false;
    return t;
}

// An image without a sprite, used here for grid lines, bars, swatches and row shades.
engine::ui::Image& Plain(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                         Color color, Vec2 at, Vec2 size) {
    engine::ui::Image& image = ui.CreateImage(name, parent, nullptr, color, at, size);
    image.raycastTarget = false;
    return image;
}

// Draws the fixed frame of the chart and prepares an empty segment for every hour and source, so
// showing new figures means resizing segments, not creating them.
void BuildChart(engine::ui::UIBuilder& ui, engine::Transform& panel, StatisticsDialog& dialog) {
    engine::ui::Image& card = ui.CreateImage("ChartCard", panel, SceneSprite("ui-panel"),
                                             palette::kNight, {0, kCardY}, kCard);
    card.raycastTarget = false;
    engine::Transform& c = card.transform();
    engine::ui::Text& title =
        Label(ui, c, "ChartTitle", "Energy by source, last 24 hours", 34, Color::White(),
              TextAnchor::MiddleLeft, {0, kCard.y / 2 - 46}, {kCard.x - 80, 56});
    title.fontStyle = platform::FontStyle::Bold;

    // 860 less 110 and 30 is 720 wide; 540 less 86 and 58 is 396 high. Unequal margins move the
    // centre to {40, -14}, which puts the plot's left edge at -320, exactly 110 inside the card's
    // edge at -430.
    const Vec2 plotSize{kCard.x - kPlotLeft - kPlotRight, kCard.y - kPlotTop - kPlotBottom};
    engine::ui::RectTransform& plot = ui.CreateRect(
        "Plot", c, {(kPlotLeft - kPlotRight) / 2, (kPlotBottom - kPlotTop) / 2}, plotSize);
    const float bottom = -plotSize.y / 2;
    const float left = -plotSize.x / 2;
    Plain(ui, plot, "GridTop", kGrid, {0, -bottom}, {plotSize.x, 2});
    Plain(ui, plot, "GridMiddle", kGrid, {0, 0}, {plotSize.x, 2});

    const int hours = EnergyBreakdown::kHistoryHours;
    // For 24 hours a slot is 30 wide and a bar 23.4, leaving a gap of 6.6 between neighbours. The
    // first bar is centred at -345, half a slot in from the left.
    const float slot = plotSize.x / static_cast<float>(hours);
    const float barWidth = slot * 0.78f;
    // The dialog needs these two to turn amounts into segment heights and to stack them up from
    // the time axis.
    dialog.PlotHeight = plotSize.y;
    dialog.PlotBottom = bottom;
    // Bars[h][s] is the segment of source s in hour h, with the oldest hour first. Each starts on
    // the time axis with no height and hidden.
    for (int h = 0; h < hours; ++h) {
        const float x = left + slot * (static_cast<float>(h) + 0.5f);
        std::vector<engine::ui::Image*> segments;
        for (int s = 0; s <= StatisticsDialog::kChartSources; ++s) {
            const std::string name = "Bar" + std::to_string(h) + "_" + std::to_string(s);
            engine::ui::Image& segment =
                Plain(ui, plot, name.c_str(), kSeries[s], {x, bottom}, {barWidth, 0});
            segment.gameObject().SetActive(false);
            segments.push_back(&segment);
        }
        dialog.Bars.push_back(std::move(segments));
    }
    // Over the bars: the axes.
    Plain(ui, plot, "TimeAxis", kAxis, {0, bottom}, {plotSize.x, 3});
    Plain(ui, plot, "ValueAxis", kAxis, {left, 0}, {3, plotSize.y});

    // The box is 90 wide and its centre 59 left of the axis, so right-aligned figures end 14 short
    // of the axis however long they are. It stands level with the top grid line.
    dialog.ChartTopText = &Label(ui, plot, "ChartTop", "", 26, palette::kLavender,
                                 TextAnchor::MiddleRight, {left - 14 - 45, -bottom}, {90, 40});
    Label(ui, plot, "ChartZero", "0", 26, palette::kLavender, TextAnchor::MiddleRight,
          {left - 14 - 45, bottom}, {90, 40});
    // The hour is a bar's index counted from the oldest, not an age, and half a slot is added to
    // centre the label under that bar. The last tick follows kHistoryHours, while the other two
    // and the chart title are worded for 24 hours.
    struct Tick {
        const char* name;
        const char* text;
        float hour;
    };
    for (Tick t : {Tick{"Hours24", "24 h ago", 0}, Tick{"Hours12", "12 h ago", 12},
                   Tick{"HoursNow", "now", static_cast<float>(hours - 1)}})
        Label(ui, plot, t.name, t.text, 26, palette::kLavender, TextAnchor::UpperCenter,
              {left + slot * (t.hour + 0.5f), bottom - 30}, {160, 40});
    dialog.ChartEmptyText =
        &Label(ui, plot, "ChartEmpty", "No Energy earned in these hours", 30, palette::kLavender,
               TextAnchor::MiddleCenter, {0, 0}, {plotSize.x, 60});
    // The dialog keeps its own copy, in the same order as the segments.
    dialog.SeriesColors.assign(std::begin(kSeries), std::end(kSeries));
}

// Makes a swatch and an empty text for each series, in the order of kSeries, so the legend matches
// the bars by index.
void BuildLegend(engine::ui::UIBuilder& ui, engine::Transform& panel, StatisticsDialog& dialog) {
    // Two columns of three, under the card.
    const float top = kCardY - kCard.y / 2 - 44;
    // Fills row by row: even entries go left, odd ones right. The first row is at 71, and entry 5
    // lands in the right column of the third row, at -29.
    for (int i = 0; i <= StatisticsDialog::kChartSources; ++i) {
        const float x = i % 2 == 0 ? -410.0f : 20.0f;
        const int row = i / 2;
        const float y = top - 50 * static_cast<float>(row);
        const std::string n = std::to_string(i);
        dialog.LegendSwatches.push_back(
            &Plain(ui, panel, ("LegendSwatch" + n).c_str(), kSeries[i], {x + 16, y}, {32, 32}));
        // One line each: a long name runs on rather than into the row below.
        engine::ui::Text& text = Label(ui, panel, ("LegendText" + n).c_str(), "", 28, palette::kInk,
                                       TextAnchor::MiddleLeft, {x + 46 + 185, y}, {370, 46});
        text.wrap = false;
        dialog.LegendTexts.push_back(&text);
    }
}

// Lays the table out downwards from the legend: the 150 taken off below stands for its three rows
// of 50, which puts the heading at -135. A fourth legend row would need 50 more.
void BuildTable(engine::ui::UIBuilder& ui, engine::Transform& panel, StatisticsDialog& dialog) {
    const float top = kCardY - kCard.y / 2 - 44 - 150 - 56;
    engine::ui::Text& heading = Label(ui, panel, "TableTitle", "This run", 44, palette::kInk,
                                      TextAnchor::MiddleLeft, {0, top}, {820, 60});
    heading.fontStyle = platform::FontStyle::Bold;
    // Name on the left, Energy and share right-aligned in their columns.
    const float nameX = -410 + 260;
    // These two are the right edges of their columns, while nameX is the centre of its box. Half
    // the width is therefore taken off for right-aligned cells: the Energy box, 200 wide, is
    // centred at 70 and ends at 170.
    const float energyX = 170;
    const float shareX = 330;
    const float headY = top - 58;
    for (auto [name, text, x, align, width] :
         {std::tuple{"SourceHeader", "Source", nameX, TextAnchor::MiddleLeft, 520.0f},
          std::tuple{"EnergyHeader", "Energy", energyX, TextAnchor::MiddleRight, 200.0f},
          std::tuple{"ShareHeader", "Share", shareX, TextAnchor::MiddleRight, 140.0f}})
        Label(ui, panel, name, text, 30, palette::kMuted, align,
              {x - (align == TextAnchor::MiddleRight ? width / 2 : 0), headY}, {width, 44});
    for (int i = 0; i < StatisticsDialog::kTableRows; ++i) {
        const float y = headY - 52 * static_cast<float>(i + 1);
        const std::string n = std::to_string(i);
        // The shade is made before the row's texts so that it lies behind them. At 50 high in a
        // step of 52 it leaves a thin gap to its neighbours.
        if (i % 2 == 0) Plain(ui, panel, ("RowShade" + n).c_str(), kRowShade, {0, y}, {840, 50});
        // Names, energies and shares are filled in step, so one index picks the same row in all
        // three lists.
        dialog.RowNames.push_back(&Label(ui, panel, ("RowName" + n).c_str(), "", 32, palette::kInk,
                                         TextAnchor::MiddleLeft, {nameX, y}, {520, 48}));
        dialog.RowEnergies.push_back(&Label(ui, panel, ("RowEnergy" + n).c_str(), "", 32,
                                            palette::kInk, TextAnchor::MiddleRight,
                                            {energyX - 100, y}, {200, 48}));
        dialog.RowShares.push_back(&Label(ui, panel, ("RowShare" + n).c_str(), "", 32,
                                          palette::kMuted, TextAnchor::MiddleRight,
                                          {shareX - 70, y}, {140, 48}));
    }
    // One step below the last row and 10 more. Ten rows would put it at -775 with its lower edge
    // at -800, close to the panel's bottom at -820, so a longer table needs a taller panel.
    const float totalY = headY - 52 * static_cast<float>(StatisticsDialog::kTableRows + 1) - 10;
    dialog.TotalText = &Label(ui, panel, "TotalText", "", 34, palette::kInk,
                              TextAnchor::MiddleRight, {0, totalY}, {820, 50});
    dialog.TotalText->fontStyle = platform::FontStyle::Bold;
}

}  // namespace

// Builds into the given dialog root with the caller's builder. The UI manager gets the dialog
// last, once all its lists are filled.
void StatisticsScene::Build(engine::ui::UIBuilder& ui, engine::ui::RectTransform& root,
                            Game& game) {
    engine::Transform* p = nullptr;
    auto& dialog = BuildDialogShell<StatisticsDialog>(ui, root, "StatisticsDialog", kPanel,
                                                      Color::White(), game, &p);
    dialog.CloseButton = &DialogCloseButton(ui, *p, kPanel);
    DialogText(ui, *p, "Title", "Statistics", 64, palette::kInk, {0, kPanel.y / 2 - 80}, {600, 90},
               true);
    BuildChart(ui, *p, dialog);
    BuildLegend(ui, *p, dialog);
    BuildTable(ui, *p, dialog);
    game.UIManager->StatisticsDialog = &dialog;
}

}  // namespace game
