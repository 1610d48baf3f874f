#pragma once
// The income graph's card: a title, the newest rate, and the plot with its
// grid, line, fill and axis texts, wired into a GraphRenderer. The options
// dialog shows it, and mergeverse-save draws the same card into a picture.

#include "engine/math.h"
#include "game/economy/graph_renderer.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class RectTransform;
class UIBuilder;
}  // namespace engine::ui

namespace game {

class IncomeGraphTemplate {
public:
    /// The card's preferred size in canvas units.
    static constexpr engine::Vec2 kSize{760, 400};

    /// Builds the card of `size` under `parent` at `at` and wires `graph`'s
    /// line and texts to it. Returns the plot's area, for `graph.Initialize`.
    static GraphRenderer::Area Build(engine::ui::UIBuilder& ui, engine::Transform& parent,
                                     engine::Vec2 at, engine::Vec2 size, GraphRenderer& graph,
                                     engine::ui::RectTransform** card = nullptr);
};

}  // namespace game
