#include "game/economy/graph_renderer.h"

#include <algorithm>
#include <cstdlib>

#include "game/numbers/number_helper.h"
#include "game/numbers/number_text.h"

namespace game {

void GraphRenderer::Initialize(Area graphArea) {
    area = graphArea;
    Positions.assign(static_cast<size_t>(std::max(0, PositionCount)), engine::Vec2{});
    RenderData();
}

void GraphRenderer::ZeroAllValues() {
    Values.assign(static_cast<size_t>(std::max(0, PositionCount)), 0.0);
    RenderData();
}

void GraphRenderer::RenderData() {
    const double range = YMax - YMin;
    const size_t count = std::min(Values.size(), Positions.size());
    for (size_t i = 0; i < count; ++i) {
        const double share = range > 0 ? std::clamp((Values[i] - YMin) / range, 0.0, 1.0) : 0.0;
        Positions[i] = {
            area.left + area.width * static_cast<float>(i) / static_cast<float>(PositionCount),
            area.bottom + area.height * static_cast<float>(share)};
    }
}

void GraphRenderer::AppendValue(double value) {
    Values.push_back(value);
    const auto keep = static_cast<size_t>(std::max(0, PositionCount));
    if (Values.size() > keep)
        Values.erase(Values.begin(), Values.begin() + static_cast<long>(Values.size() - keep));
    RenderData();
}

double GraphRenderer::GetMaxValue() const {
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
        const double share = range != 0 ? (v - YMin) / range : 0.0;
        data.DataValues.push_back(
            FormatGeneral(static_cast<float>(NumberHelper::RoundToSignificantDigits(share, 2))));
    }
    return data;
}

void GraphRenderer::SetPersistenceData(const IncomeGraphData& data) {
    YMin = data.YMin;
    YMax = data.YMax;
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
