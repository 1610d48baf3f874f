#include <gtest/gtest.h>

#include "engine/render/sorting_layers.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "tests/support/render_harness.h"

namespace {

std::vector<std::string> Names(const std::vector<engine::ui::Canvas*>& canvases) {
    std::vector<std::string> out;
    for (const engine::ui::Canvas* c : canvases) out.push_back(c->gameObject().name);
    return out;
}

// The canvases are kept in a list of their own; the order must still be the
// one a walk of the hierarchy gives: layer, order, then where they sit.
TEST(CanvasOrder, SortsByLayerThenOrderThenHierarchyAndLeavesOutInactiveAndNested) {
    testsupport::RenderHarness h;
    engine::SortingLayers::Set({"Back", "Default", "Front"});
    engine::Scene& scene = h.Scene();
    engine::ui::UIBuilder ui(scene);
    engine::GameObject& first = scene.CreateObject("first");
    engine::GameObject& second = scene.CreateObject("second");
    // Made in the opposite order of where they sit.
    auto canvasUnder = [&](const char* name, engine::GameObject& parent,
                           const char* layer) -> engine::ui::Canvas& {
        engine::GameObject& o =
            scene.CreateObjectWith<engine::ui::RectTransform>(name, &parent.transform());
        auto& c = o.AddComponent<engine::ui::Canvas>();
        c.SetSortingLayerName(layer);
        return c;
    };
    canvasUnder("under-second", second, "Default");
    engine::ui::Canvas& underFirst = canvasUnder("under-first", first, "Default");
    ui.CreateCanvas("front", "Front", -3);
    ui.CreateCanvas("back", "Back", 7);
    engine::ui::Canvas& hidden = ui.CreateCanvas("hidden", "Default");
    hidden.gameObject().SetActive(false);
    // Nested: drawn by its parent unless it sorts on its own.
    engine::GameObject& nested =
        scene.CreateObjectWith<engine::ui::RectTransform>("nested", &underFirst.transform());
    auto& inner = nested.AddComponent<engine::ui::Canvas>();
    scene.FinishLoading();

    std::vector<engine::ui::Canvas*> sorted;
    engine::ui::Canvas::CollectSorted(scene, sorted);
    EXPECT_EQ(Names(sorted),
              (std::vector<std::string>{"back", "under-first", "under-second", "front"}));

    inner.overrideSorting = true;
    first.SetActive(false);
    engine::ui::Canvas::CollectSorted(scene, sorted);
    EXPECT_EQ(Names(sorted), (std::vector<std::string>{"back", "under-second", "front"}));
    first.SetActive(true);
    engine::ui::Canvas::CollectSorted(scene, sorted);
    EXPECT_EQ(Names(sorted),
              (std::vector<std::string>{"back", "under-first", "nested", "under-second", "front"}));
}

}  // namespace
