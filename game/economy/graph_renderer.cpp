/*
 * Keeps a rolling window of values and turns it into line points, axis texts and a mark on the
 * newest point. Changes made through the methods end in RenderData, which recomputes the points
 * from the current range, hands them to the line and then refreshes the labels. Setting the public
 * range or interval fields redraws nothing, so a caller that changes them must call RenderData
 * afterwards. Initialize sizes the point list, so no point is drawn before it has run.
 */
#include "game/economy/graph_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "engine/object.h"
#include "engine/ui/line_graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/numbers/double_extension.h"
#include "game/numbers/number_helper.h"
#include "game/numbers/number_text.h"
#include "game/numbers/time_formatter.h"

namespace game {

// Values are left alone, so a graph loaded beforehand is drawn by this call. A negative
// PositionCount counts as zero.
void GraphRenderer::Initialize(Area graphArea) {
    area = graphArea;
    Positions.assign(static_cast<size_t>(std::max(0, PositionCount)), engine::Vec2{});
    RenderData();
}

// Fills the window instead of emptying it: the line runs flat across every position, and later
// samples push the zeros out one at a time.
void GraphRenderer::ZeroAllValues() {
    Values.assign(static_cast<size_t>(std::max(0, PositionCount)), 0.0);
    RenderData();
}

void GraphRenderer::RenderData() {
    const double range = YMax - YMin;
    const size_t count = std::min(Values.size(), Positions.size());
    for (size_t i = 0; i < count; ++i) {
        // A value outside the range is pinned to the bottom or top edge, and an empty or inverted
        // range puts the point on the bottom instead of dividing by zero. Over a range of 0 to
        // 200, a value of 50 gives 0.25, a quarter of the height.
        const double share = range > 0 ? std::clamp((Values[i] - YMin) / range, 0.0, 1.0) : 0.0;
        // The divisor is PositionCount, not one less, so the last slot stops one step short of the
        // right edge: 4 positions lie at 0, 0.25, 0.5 and 0.75 of the width. TimeAxisLabels
        // divides the same way; change both together, or the marks drift away from the points.
        Positions[i] = {
            area.left + area.width * static_cast<float>(i) / static_cast<float>(PositionCount),
            area.bottom + area.height * static_cast<float>(share)};
    }
    if (GraphLineRenderer != nullptr) {
        // Only the points of held values: the others would pull the line to
        // wherever they were left.
        GraphLineRenderer->SetPositions(std::vector<engine::Vec2>(
            Positions.begin(), Positions.begin() + static_cast<std::ptrdiff_t>(DrawnCount())));
        GraphLineRenderer->baseline = area.bottom;
    }
    ShowLabels();
}

size_t GraphRenderer::DrawnCount() const {
    return std::min(Values.size(), Positions.size());
}

std::string GraphRenderer::CurrentValueText() const {
    return DoubleExtension::ToLetterSuffix(Values.empty() ? 0.0 : Values.back()) + "/s";
}

std::vector<GraphRenderer::Label> GraphRenderer::ValueAxisLabels() const {
    std::vector<Label> labels;
    for (int i = 0; i <= 2; ++i) {
        const double value = YMin + (YMax - YMin) * i / 2;
        labels.push_back({DoubleExtension::ToLetterSuffix(value),
                          {area.left, area.bottom + area.height * static_cast<float>(i) / 2}});
    }
    return labels;
}

std::vector<GraphRenderer::Label> GraphRenderer::TimeAxisLabels() const {
    std::vector<Label> labels;
    const size_t count = DrawnCount();
    if (count == 0 || SampleInterval <= 0 || PositionCount <= 0) return labels;
    // Round steps of play time; the first that needs at most three marks
    // besides "now".
    static const double kSteps[] = {1,     2,     5,     10,    15,     30,     60,
                                    120,   300,   600,   900,   1800,   3600,   7200,
                                    10800, 21600, 43200, 86400, 172800, 432000, 864000};
    const double span = static_cast<double>(count - 1) * SampleInterval;
    // Stays in force when the span is too long for every step; the loop below still stops after
    // three older marks.
    double step = kSteps[std::size(kSteps) - 1];
    // 61 values taken 60 s apart span 3600 s. A step of 900 would need four marks, so 1800 is
    // taken, which gives "now", 1800 and 3600.
    for (double s : kSteps) {
        if (std::floor(span / s) <= 3) {
            step = s;
            break;
        }
    }
    const double newest = static_cast<double>(count - 1);
    for (int k = 0; k <= 3; ++k) {
        const double age = step * k;
        // The small tolerance keeps a mark that falls exactly on the oldest point despite
        // rounding.
        if (age > span + 1e-9) break;
        const double index = newest - age / SampleInterval;
        const float x = area.left + area.width * static_cast<float>(index / PositionCount);
        labels.push_back(
            {k == 0 ? std::string("now") : "-" + TimeFormatter::FormatDurationOneWordMedium(age),
             {x, area.bottom}});
    }
    return labels;
}

void GraphRenderer::ShowLabels() {
    if (Labels.CurrentValue != nullptr) Labels.CurrentValue->text = CurrentValueText();
    const std::vector<Label> values = ValueAxisLabels();
    for (size_t i = 0; i < Labels.ValueAxis.size(); ++i) {
        engine::ui::Text* text = Labels.ValueAxis[i];
        if (text == nullptr) continue;
        text->text = i < values.size() ? values[i].text : std::string();
    }
    const std::vector<Label> times = TimeAxisLabels();
    for (size_t i = 0; i < Labels.TimeAxis.size(); ++i) {
        engine::ui::Text* text = Labels.TimeAxis[i];
        if (text == nullptr) continue;
        const bool shown = i < times.size();
        text->gameObject().SetActive(shown);
        if (!shown) continue;
        text->text = times[i].text;
        // Only x follows the mark; the height set in the scene is kept.
        if (engine::ui::RectTransform* rect = text->rectTransform())
            rect->SetAnchoredPosition({times[i].at.x, rect->anchoredPosition().y});
    }
    if (Labels.NewestMarker != nullptr) {
        const size_t count = DrawnCount();
        Labels.NewestMarker->gameObject().SetActive(count > 0);
        engine::ui::RectTransform* rect = Labels.NewestMarker->AsRectTransform();
        if (count > 0 && rect != nullptr) rect->SetAnchoredPosition(Positions[count - 1]);
    }
}

void GraphRenderer::AppendValue(double value) {
    Values.push_back(value);
    const auto keep = static_cast<size_t>(std::max(0, PositionCount));
    // The oldest values sit at the front, so the surplus is cut there. With a PositionCount of 0
    // nothing is kept.
    if (Values.size() > keep)
        Values.erase(Values.begin(), Values.begin() + static_cast<long>(Values.size() - keep));
    RenderData();
}

double GraphRenderer::GetMaxValue() const {
    // Starting at 1 keeps a range derived from this above zero even when the values are all zero
    // or there are none.
    double max = 1;
    for (double v : Values) max = std::max(max, v);
    return max;
}

IncomeGraphData GraphRenderer::PersistenceData() const {
    IncomeGraphData data;
    data.YMin = YMin;
    data.YMax = YMax;
    const double range = YMax - YMin;
    for (double v : Values) {
        // Over a range of 0 to 200, a value of 37.3 is the share 0.1865, saved as 0.19 and loaded
        // back as 38.
        const double share = range != 0 ? (v - YMin) / range : 0.0;
        data.DataValues.push_back(
            FormatGeneral(static_cast<float>(NumberHelper::RoundToSignificantDigits(share, 2))));
    }
    return data;
}

void GraphRenderer::SetPersistenceData(const IncomeGraphData& data) {
    YMin = data.YMin;
    YMax = data.YMax;
    // May run before Initialize: the values are then held without points until Initialize draws
    // them.
    Values.clear();
    for (const std::string& text : data.DataValues) {
        // A cell that is not a number counts as the bottom of the range.
        char* end = nullptr;
        const double share = std::strtod(text.c_str(), &end);
        Values.push_back(YMin + (YMax - YMin) * (end == text.c_str() ? 0.0 : share));
    }
    RenderData();
}

}  // namespace game
