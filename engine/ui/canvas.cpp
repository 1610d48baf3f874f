/*
 * Draws a canvas's branch, gathers its pointer targets and sorts a scene's canvases back to front.
 * Drawing and collecting are two walks of the same shape: an object before its children, siblings
 * in order, stopping at inactive objects and at nested canvases that sort alone. That shared order
 * is what makes the last target collected the one drawn in front, so a change to one walk has to
 * be made in the other. Canvases join a process-wide list when constructed and leave it when
 * destroyed.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"

namespace engine::ui {
namespace {

// Rectangles that do not meet give a zero size, never a negative one: x from 0 to 10 against 20 to
// 30 gives x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin());
    float y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax());
    float y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool HasEnabledMask(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->enabled() && dynamic_cast<const RectMask2D*>(c.get()) != nullptr) return true;
    return false;
}

// A canvas below the root that sorts alone is drawn (and hit) by itself.
bool StartsOwnCanvas(const GameObject& object) {
    // With its canvas component disabled, a nested canvas counts as an ordinary object and its
    // branch belongs to the canvas above.
    auto* c = object.GetComponent<Canvas>();
    return c != nullptr && c->enabled() && c->IsDrawnAlone();
}

// Every canvas of the process, in creation order (main thread only).
std::vector<Canvas*>& AllCanvases() {
    static std::vector<Canvas*> all;
    return all;
}

// The place of `object` in a walk of the hierarchy: the index of its root
// among the scene's roots, then its index among its siblings at each level.
void HierarchyPath(const GameObject& object, const std::vector<GameObject*>& roots,
                   std::vector<int>& path) {
    path.clear();
    const Transform* t = &object.transform();
    // Indices are gathered from the object upwards and reversed at the end. The third child of the
    // first child of the second root collects 2, 0, 1 and ends as 1, 0, 2.
    for (; t->parent() != nullptr; t = t->parent()) path.push_back(t->GetSiblingIndex());
    auto it = std::find(roots.begin(), roots.end(), &t->gameObject());
    path.push_back(static_cast<int>(it - roots.begin()));
    std::reverse(path.begin(), path.end());
}

}  // namespace

Canvas::Canvas() {
    AllCanvases().push_back(this);
}

Canvas::~Canvas() {
    auto& all = AllCanvases();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>() != nullptr) return false;
    return true;
}

bool Canvas::IsDrawnAlone() const {
    return overrideSorting || isRootCanvas();
}

void Canvas::Draw(RenderContext& context) {
    context.SetView(ViewTransform::Canvas());
    const Transform* parent = transform().parent();
    const float saved = context.alpha;
    // A canvas drawn alone is not reached through its parents' walk, so their groups are applied
    // here. The canvas object's own groups are left to DrawNode; starting from its own state would
    // multiply their alpha twice.
    context.alpha = parent != nullptr ? CanvasGroup::StateAt(parent->gameObject()).alpha : 1.0f;
    DrawNode(gameObject(), context, true);
    context.alpha = saved;
}

void Canvas::DrawNode(GameObject& object, RenderContext& context, bool isRoot) const {
    if (!object.activeSelf() || object.IsDestroying()) return;
    // This canvas gets a Draw call of its own, so drawing it here would show it twice. isRoot
    // keeps the walk from stopping at the canvas it started on.
    if (!isRoot && StartsOwnCanvas(object)) return;
    const float savedAlpha = context.alpha;
    CanvasGroup::State state = CanvasGroup::Apply({savedAlpha, true, true}, object);
    context.alpha = state.alpha;
    if (context.alpha <= 0.002f) {
        context.alpha = savedAlpha;
        return;  // a faded-out branch draws nothing
    }
    const bool masked = HasEnabledMask(object);
    auto* rt = dynamic_cast<RectTransform*>(&object.transform());
    // Pushed before the object's own graphics, so the mask clips them as well as the children. The
    // early returns all come before this line, which keeps each push paired with the pop below.
    if (masked && rt != nullptr) context.PushClip(rt->WorldBounds());
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get());
            g != nullptr && g->enabled() && !g->IsDestroying())
            g->DrawGraphic(context);
    for (Transform* child : object.transform().children())
        DrawNode(child->gameObject(), context, false);
    if (masked && rt != nullptr) context.PopClip();
    // Siblings must start from the parent's alpha, not from this branch's.
    context.alpha = savedAlpha;
}

void Canvas::CollectTargets(std::vector<Target>& out) const {
    const Transform* parent = transform().parent();
    CanvasGroup::State state =
        parent != nullptr ? CanvasGroup::StateAt(parent->gameObject()) : CanvasGroup::State{};
    // The empty clip is not read while clipped is false.
    CollectNode(gameObject(), state, false, {}, true, out);
}

void Canvas::CollectNode(GameObject& object, CanvasGroup::State group, bool clipped, Rect clip,
                         bool isRoot, std::vector<Target>& out) const {
    if (!object.activeSelf() || object.IsDestroying()) return;
    if (!isRoot && StartsOwnCanvas(object)) return;
    // group, clip and clipped are passed by value, so changes made here reach the children but not
    // the siblings.
    group = CanvasGroup::Apply(group, object);
    if (!group.blocksRaycasts) return;  // the pointer passes through the whole branch
    auto* rt = dynamic_cast<RectTransform*>(&object.transform());
    if (rt != nullptr && HasEnabledMask(object)) {
        Rect bounds = rt->WorldBounds();
        // Nested masks only narrow the clip: x from 0 to 10 inside a mask from 5 to 20 leaves 5 to
        // 10.
        clip = clipped ? Intersect(clip, bounds) : bounds;
        clipped = true;
    }
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get());
            g != nullptr && g->enabled() && g->raycastTarget)
            out.push_back({g, clip, clipped, group});
    for (Transform* child : object.transform().children())
        CollectNode(child->gameObject(), group, clipped, clip, false, out);
}

void Canvas::CollectSorted(Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : AllCanvases()) {
        const GameObject& object = canvas->gameObject();
        if (&object.scene() != &scene || !canvas->enabled() || canvas->IsDestroying() ||
            object.IsDestroying() || !object.activeInHierarchy() || !canvas->IsDrawnAlone())
            continue;
        out.push_back(canvas);
    }
    if (out.size() < 2) return;
    struct Keyed {
        Canvas* canvas;
        int layer;
        int order;
        std::vector<int> path;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(out.size());
    for (Canvas* c : out) keyed.push_back({c, c->SortingLayerValue(), c->sortingOrder, {}});
    // Only canvases on the same layer and order need their places in the
    // tree (a walk of the whole scene) to settle which goes first.
    bool tie = false;
    for (size_t i = 0; i < keyed.size() && !tie; ++i)
        for (size_t j = i + 1; j < keyed.size() && !tie; ++j)
            tie = keyed[i].layer == keyed[j].layer && keyed[i].order == keyed[j].order;
    // One tie fills in the paths of all canvases. Without a tie they stay empty, and the sort
    // never gets as far as comparing them.
    if (tie) {
        const std::vector<GameObject*> roots = scene.Roots();
        for (Keyed& k : keyed) HierarchyPath(k.canvas->gameObject(), roots, k.path);
    }
    // Paths compare index by index and a shorter prefix comes first, so a canvas at 1 goes behind
    // one nested in it at 1, 0, and both go behind one at 2.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.path < b.path;
    });
    for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].canvas;
}

}  // namespace engine::ui
