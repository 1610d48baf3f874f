#include "engine/ui/layout_rebuilder.h"

#include <vector>

#include "engine/ui/layout_controller.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

void CollectActive(RectTransform& rt, std::vector<RectTransform*>& out) {
    if (!rt.gameObject().activeSelf() || rt.gameObject().IsDestroying()) return;
    out.push_back(&rt);
    for (Transform* child : rt.children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) CollectActive(*r, out);
}

template <class T, class F>
void ForEach(RectTransform& rt, F&& fn) {
    for (const auto& c : rt.gameObject().components())
        if (c->enabled() && !c->IsDestroying())
            if (auto* t = dynamic_cast<T*>(c.get())) fn(*t);
}

void SetLayout(const std::vector<RectTransform*>& nodes, bool horizontal) {
    for (RectTransform* rt : nodes) {
        // Fitters size their own rectangle before the groups place children in it.
        for (int pass = 0; pass < 2; ++pass)
            ForEach<ILayoutController>(*rt, [&](ILayoutController& c) {
                if (c.IsSelfController() != (pass == 0)) return;
                if (horizontal) c.SetLayoutHorizontal();
                else c.SetLayoutVertical();
            });
    }
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    std::vector<RectTransform*> nodes;
    CollectActive(root, nodes);
    bool any = false;
    for (RectTransform* rt : nodes) ForEach<ILayoutController>(*rt, [&](ILayoutController&) { any = true; });
    if (!any) return;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        ForEach<ILayoutElement>(**it, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    SetLayout(nodes, true);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        ForEach<ILayoutElement>(**it, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    SetLayout(nodes, false);
}

}  // namespace engine::ui
