/*
 * Builds a card centred on its own middle and hangs a plot rectangle inside it, shrunk by fixed
 * margins. Grid bars, the line, the newest marker and the axis texts all go under that plot, so
 * they share its centre-based coordinates. As parts are made, their addresses are stored in the
 * caller's graph, which then draws through them. The returned area is in the same plot
 * coordinates. The texts for the values start empty; only the title has its words here.
 */
#include "game/scene/income_graph_template.h"

#include "engine/ui/line_graphic.h"
#include "engine/ui/ui_builder.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/ui_palette.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::TextAnchor;

// The card is dark, as the economy's dialogs are, so the orange line and
// the pale texts stand out on the options' white panel too.
const Color kCard = Color::FromBytes(34, 38, 72);
const Color kAxisText = Color::FromBytes(200, 204, 235);
const Color kGrid = Color::FromBytes(255, 255, 255, 40);
const Color kAxis = Color::FromBytes(255, 255, 255, 110);

// Room around the plot: the value texts on the left, the title on top, the
// time texts below.
constexpr float kLeft = 120;
constexpr float kRight = 50;
constexpr float kTop = 90;
constexpr float kBottom = 64;

// Sets the position again after the pivot, because the anchored position is where the pivot sits:
// with pivot {1, 0.5}, `at` becomes the middle of the text's right edge.
engine::ui::Text& AxisText(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                           TextAnchor align, Vec2 pivot, Vec2 at, Vec2 box) {
    engine::ui::Text& text = ui.CreateText(name, parent, "", 26, kAxisText, align, at, box);
    text.raycastTarget = false;
    RectOf(text).SetPivot(pivot);
    RectOf(text).SetAnchoredPosition(at);
    return text;
}

void Bar(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name, Color color,
         Vec2 at, Vec2 size) {
    ui.CreateImage(name, parent, nullptr, color, at, size).raycastTarget = false;
}

}  // namespace

GraphRenderer::Area IncomeGraphTemplate::Build(engine::ui::UIBuilder& ui, engine::Transform& parent,
                                               Vec2 at, Vec2 size, GraphRenderer& graph,
                                               engine::ui::RectTransform** card) {
    engine::ui::Image& background =
        ui.CreateImage("IncomeGraph", parent, SceneSprite("ui-panel"), kCard, at, size);
    background.raycastTarget = false;
    engine::Transform& c = background.transform();
    // Callers that don't need the card's rectangle pass null.
    if (card != nullptr) *card = &RectOf(background);

    engine::ui::Text& title =
        ui.CreateText("Title", c, "Income", 36, Color::White(), TextAnchor::MiddleLeft,
                      {-size.x / 2 + 40 + 200, size.y / 2 - 48}, {400, 60});
    title.fontStyle = platform::FontStyle::Bold;
    title.raycastTarget = false;
    engine::ui::Text& current =
        ui.CreateText("CurrentValue", c, "", 40, palette::kOrange, TextAnchor::MiddleRight,
                      {size.x / 2 - 40 - 200, size.y / 2 - 48}, {400, 60});
    current.fontStyle = platform::FontStyle::Bold;
    current.raycastTarget = false;

    // The plot is positive in size only if the card is wider than 170 and taller than 154. At 760
    // x 400 it is 590 x 246, centred at (35, -13), since unequal margins shift it by half their
    // difference.
    const Vec2 plotSize{size.x - kLeft - kRight, size.y - kTop - kBottom};
    engine::ui::RectTransform& plot =
        ui.CreateRect("Plot", c, {(kLeft - kRight) / 2, (kBottom - kTop) / 2}, plotSize);
    const GraphRenderer::Area area{-plotSize.x / 2, -plotSize.y / 2, plotSize.x, plotSize.y};

    // The grid at the bottom, the middle (the highest value) and the top,
    // and the value axis on the left.
    const char* gridNames[] = {"GridBottom", "GridMiddle", "GridTop"};
    // With a height of 246 the bars lie at -123, 0 and 123. The bottom one doubles as the time
    // axis, so it is thicker and brighter.
    for (int i = 0; i <= 2; ++i) {
        const float y = area.bottom + area.height * static_cast<float>(i) / 2;
        Bar(ui, plot, gridNames[i], i == 0 ? kAxis : kGrid, {0, y},
            {plotSize.x, i == 0 ? 3.0f : 2.0f});
    }
    Bar(ui, plot, "ValueAxis", kAxis, {area.left, 0}, {3, plotSize.y});

    engine::ui::RectTransform& lineRect = ui.CreateStretched("Line", plot);
    auto& line = lineRect.gameObject().AddComponent<engine::ui::LineGraphic>();
    line.color = palette::kOrange;
    line.width = 6;
    // Mixed from the card's colour, so the fill has to be rebuilt from kCard if the card changes.
    line.fillColor = Color::Lerp(kCard, palette::kOrange, 0.3f);
    graph.GraphLineRenderer = &line;

    engine::ui::Image& marker =
        ui.CreateImage("Newest", plot, SceneSprite("ui-circle"), Color::White(), {}, {22, 22});
    marker.raycastTarget = false;

    GraphRenderer::Texts texts;
    texts.CurrentValue = &current;
    const char* valueNames[] = {"ValueBottom", "ValueMiddle", "ValueTop"};
    for (int i = 0; i <= 2; ++i) {
        const float y = area.bottom + area.height * static_cast<float>(i) / 2;
        // The right edge stays 14 left of the axis while longer values grow leftwards. The box is
        // 100 wide and ends 6 inside the card's edge.
        texts.ValueAxis.push_back(&AxisText(ui, plot, valueNames[i], TextAnchor::MiddleRight,
                                            {1, 0.5f}, {area.left - 14, y}, {kLeft - 20, 40}));
    }
    const char* timeNames[] = {"Time0", "Time1", "Time2", "Time3"};
    // All four are made at x 0, on top of each other; just their height, 10 below the plot, is
    // settled here.
    for (const char* name : timeNames)
        texts.TimeAxis.push_back(&AxisText(ui, plot, name, TextAnchor::UpperCenter, {0.5f, 1},
                                           {0, area.bottom - 10}, {180, 40}));
    texts.NewestMarker = &marker.transform();
    // Handed over once both lists are filled. The graph now holds plain pointers into the card, so
    // it must not use them after the card is destroyed.
    graph.Labels = texts;
    return area;
}

}  // namespace game
