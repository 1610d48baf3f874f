#include "engine/ui/layout_rebuilder.h"

#include "engine/ui/layout_controller.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

bool Live(const Component& c) {
    return c.enabled() && !c.IsDestroying();
}

bool Shown(const RectTransform& rt) {
    return rt.gameObject().activeSelf() && !rt.gameObject().IsDestroying();
}

void SetLayout(const std::vector<RectTransform*>& nodes, bool horizontal) {
    for (RectTransform* rt : nodes) {
        // Fitters size their own rectangle before the groups place children in it.
        for (int pass = 0; pass < 2; ++pass)
            for (const RectTransform::LayoutPart& part : rt->layoutParts()) {
                if (part.controller == nullptr || !Live(*part.component)) continue;
                if (part.controller->IsSelfController() != (pass == 0)) continue;
                if (horizontal)
                    part.controller->SetLayoutHorizontal();
                else
                    part.controller->SetLayoutVertical();
            }
    }
}

void CalculateInputs(const std::vector<RectTransform*>& nodes, bool horizontal) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        for (const RectTransform::LayoutPart& part : (*it)->layoutParts()) {
            if (part.element == nullptr || !Live(*part.component)) continue;
            if (horizontal)
                part.element->CalculateLayoutInputHorizontal();
            else
                part.element->CalculateLayoutInputVertical();
        }
}

// The nodes of the island being laid out (the pass is not re-entered).
std::vector<RectTransform*>& Scratch() {
    static std::vector<RectTransform*> nodes;
    return nodes;
}

}  // namespace

bool LayoutRebuilder::HasChange(const RectTransform& node, bool isTop) {
    if (node.layoutPending_ || (node.movedPending_ && !isTop)) return true;
    if (!node.PlacesChildren()) return false;
    for (Transform* child : node.children()) {
        const RectTransform* c = child->AsRectTransform();
        if (c != nullptr && c->layoutBelow_ && Shown(*c) && HasChange(*c, false)) return true;
    }
    return false;
}

void LayoutRebuilder::Collect(RectTransform& node, std::vector<RectTransform*>& out) {
    out.push_back(&node);
    if (!node.PlacesChildren()) return;
    for (Transform* child : node.children())
        if (RectTransform* c = child->AsRectTransform(); c != nullptr && Shown(*c))
            Collect(*c, out);
}

void LayoutRebuilder::LayOut(const std::vector<RectTransform*>& nodes) {
    bool any = false;
    for (const RectTransform* rt : nodes)
        for (const RectTransform::LayoutPart& part : rt->layoutParts())
            any = any || (part.controller != nullptr && Live(*part.component));
    if (!any) return;
    CalculateInputs(nodes, true);
    SetLayout(nodes, true);
    CalculateInputs(nodes, false);
    SetLayout(nodes, false);
}

bool LayoutRebuilder::Visit(RectTransform& top) {
    if (!top.layoutBelow_) return false;
    bool laidOut = false;
    if (HasChange(top, true)) {
        std::vector<RectTransform*>& nodes = Scratch();
        nodes.clear();
        Collect(top, nodes);
        // Cleared first: whatever the layout changes in its own island is
        // marked again and laid out once more in the next pass, as it would
        // be by a layout of everything every frame.
        for (RectTransform* rt : nodes) {
            rt->layoutPending_ = false;
            rt->movedPending_ = false;
        }
        LayOut(nodes);
        laidOut = true;
    }
    // A hand-set position of the top is its own business.
    top.movedPending_ = false;
    return Descend(top) || laidOut;
}

bool LayoutRebuilder::Descend(RectTransform& member) {
    const bool places = member.PlacesChildren();
    bool laidOut = false;
    bool below = member.layoutPending_ || member.movedPending_;
    for (Transform* child : member.children()) {
        RectTransform* c = child->AsRectTransform();
        if (c == nullptr) continue;
        // Hidden branches keep their marks for when they are shown.
        if (c->layoutBelow_ && Shown(*c)) laidOut = (places ? Descend(*c) : Visit(*c)) || laidOut;
        below = below || c->layoutBelow_;
    }
    member.layoutBelow_ = below;
    return laidOut;
}

bool LayoutRebuilder::Rebuild(RectTransform& root) {
    // A canvas inside a layout group is laid out on its own here, and again
    // with the group's island in its own canvas's pass: that island hears of
    // any change.
    RectTransform* parent = root.parentRect();
    const bool inIsland = parent != nullptr && parent->PlacesChildren();
    const bool moved = root.movedPending_;
    const bool laidOut = Visit(root);
    if (inIsland && (laidOut || moved)) parent->MarkLayout();
    return laidOut;
}

}  // namespace engine::ui
