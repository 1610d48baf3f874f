#include "engine/ui/layout_element.h"

#include <algorithm>
#include <functional>

namespace engine::ui {
namespace {

float Property(const RectTransform& rect, const std::function<float(const ILayoutElement&)>& get, float fallback) {
    int bestPriority = -1 << 30;
    float value = fallback;
    for (const auto& c : rect.gameObject().components()) {
        if (!c->enabled()) continue;
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (e == nullptr) continue;
        float v = get(*e);
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            value = v;
        } else if (p == bestPriority) {
            value = std::max(value, v);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    return axis == Axis::Horizontal ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                                    : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    float preferred = axis == Axis::Horizontal
                          ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                          : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    return axis == Axis::Horizontal ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                                    : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const auto& c : rect.gameObject().components())
        if (auto* e = dynamic_cast<const LayoutElement*>(c.get()); e != nullptr && e->enabled() && e->ignoreLayout)
            return true;
    return false;
}

}  // namespace engine::ui
