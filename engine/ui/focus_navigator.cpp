/*
 * Finds the controls under a root that a keyboard focus may land on and moves, presses, scrolls
 * and marks that focus. Nothing about the candidates is cached: Move walks the hierarchy anew, and
 * CanTakeFocus is the one test shared by Move, Press and Refresh, so a control is judged by the
 * same rule when it gains the focus and while it holds it. Between calls the state is the focused
 * control and the ring object. Move and Clear keep the event system's selection in step with the
 * focus, and Refresh gives the focus up once the two part. The ring is built on first need and
 * then travels as a child of whichever control is focused.
 */
#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine::ui {
namespace {

// Two controls whose centres lie this close in height share a row.
constexpr float kRowTolerance = 24;

// An upright box in world space. Its edges are inclusive, so a centre exactly on the border of a
// window counts as inside.
struct Box {
    Vec2 min, max;
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// The smallest upright box around the four corners, so it is correct for mirrored rectangles and
// grows for turned ones: a 100 by 100 square turned by 45 degrees gives a box about 141 wide with
// the same centre.
Box WorldBox(const RectTransform& rect) {
    Vec2 c[4];
    rect.GetWorldCorners(c);
    Box b{c[0], c[0]};
    for (const Vec2& p : c) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// Null when the object has a plain transform; callers have to check.
const RectTransform* RectOfObject(const GameObject& object) {
    return dynamic_cast<const RectTransform*>(&object.transform());
}

// The rectangle of the outermost canvas above `object`: the screen.
const RectTransform* ScreenOf(const GameObject& object) {
    const RectTransform* screen = nullptr;
    // The walk goes on to the root and each canvas met overwrites the last, so the outermost wins.
    // If that one has a plain transform the result is null, even when a nested canvas has a
    // rectangle.
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>() != nullptr)
            screen = dynamic_cast<const RectTransform*>(t);
    return screen;
}

// The window of the list `object` is in, or null.
const RectTransform* ListWindowOf(const GameObject& object) {
    // Starts at the parent, so an object that is itself a list is not measured against its own
    // window. The nearest list above decides; lists further out are not looked at.
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
        if (auto* list = t->gameObject().GetComponent<ScrollRect>()) {
            if (GameObject* view = list->viewport.Get()) return RectOfObject(*view);
            return RectOfObject(list->gameObject());
        }
    return nullptr;
}

// Runs the state tests before the ones that need corners. Visibility is judged by the centre
// alone: a button half scrolled out of its list stays focusable until its centre crosses the
// window's edge.
bool CanTakeFocus(const Selectable& s) {
    if (!s.isActiveAndEnabled() || s.IsDestroying() || !s.IsInteractable()) return false;
    const GameObject& o = s.gameObject();
    const CanvasGroup::State group = CanvasGroup::StateAt(o);
    if (!group.blocksRaycasts || group.alpha <= 0.01f) return false;
    // The assigned graphic comes first, then one on the object itself. A control with neither
    // passes this test, as there is no graphic to refuse the pointer.
    const Graphic* g = s.targetGraphic.Get();
    if (g == nullptr) g = o.GetComponent<Graphic>();
    if (g != nullptr && !g->raycastTarget) return false;
    const RectTransform* rect = RectOfObject(o);
    if (rect == nullptr) return false;
    const Vec2 center = WorldBox(*rect).Center();
    // Without a canvas above there is no screen to compare with, and the test is passed over; the
    // same holds for a control outside lists just below.
    if (const RectTransform* screen = ScreenOf(o); screen != nullptr && screen != rect)
        if (!WorldBox(*screen).Contains(center)) return false;
    if (const RectTransform* window = ListWindowOf(o))
        if (!WorldBox(*window).Contains(center)) return false;
    return true;
}

// Depth first, parents before children. An inactive object ends its whole branch, while a control
// that was taken does not: controls nested in it are listed as well.
void Collect(const Transform& t, std::vector<Selectable*>& out) {
    if (!t.gameObject().activeInHierarchy()) return;
    for (const auto& c : t.gameObject().components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s != nullptr && CanTakeFocus(*s)) {
            // One entry per object, the first component that qualifies. A second entry would make
            // the focus stop twice at the same place.
            out.push_back(s);
            break;
        }
    for (const Transform* child : t.children()) Collect(*child, out);
}

// The position is a fallback for plain transforms; controls gathered by Collect have a rectangle,
// since CanTakeFocus demands one.
Vec2 CenterOf(const Selectable& s) {
    const RectTransform* rect = RectOfObject(s.gameObject());
    return rect != nullptr ? WorldBox(*rect).Center() : s.transform().position();
}

}  // namespace

std::vector<Selectable*> FocusNavigator::Focusable(const Transform& root) {
    std::vector<Selectable*> found;
    Collect(root, found);
    // Reading order: rows from the top, each row from the left. Rows are
    // made from the top down, so a slight stagger keeps a row together.
    std::vector<std::pair<Vec2, Selectable*>> placed;
    placed.reserve(found.size());
    for (Selectable* s : found) placed.emplace_back(CenterOf(*s), s);
    // Y grows upward, so the larger y comes first. The sort is stable, which leaves controls of
    // equal height in hierarchy order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first.y > b.first.y; });
    std::vector<Selectable*> ordered;
    ordered.reserve(placed.size());
    size_t rowStart = 0;
    while (rowStart < placed.size()) {
        size_t rowEnd = rowStart + 1;
        // Height is compared with the row's first control, not with the previous one, so a
        // staircase cannot creep into one long row. With centres at 100, 80 and 70, the second
        // joins (20 below the first) and the third opens a new row (30 below), though it is just
        // 10 under its neighbour. Putting the tolerance into the sort's comparison instead would
        // not give a consistent order.
        while (rowEnd < placed.size() &&
               placed[rowStart].first.y - placed[rowEnd].first.y <= kRowTolerance)
            ++rowEnd;
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         placed.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
        for (size_t i = rowStart; i < rowEnd; ++i) ordered.push_back(placed[i].second);
        rowStart = rowEnd;
    }
    return ordered;
}

Selectable* FocusNavigator::Focused() const {
    return focused_.Get();
}

Selectable* FocusNavigator::Move(const Transform& root, bool forward) {
    const std::vector<Selectable*> all = Focusable(root);
    // With nowhere to go, the old focus, its selection and the ring are dropped too.
    if (all.empty()) {
        Clear();
        return nullptr;
    }
    // A null focus matches nothing here, since the list holds no nulls. A focus outside the root,
    // or one that no longer passes the filter, is likewise treated as no focus.
    const auto at = std::find(all.begin(), all.end(), focused_.Get());
    size_t next = 0;
    const size_t n = all.size();
    if (at == all.end())
        next = forward ? 0 : n - 1;
    else
        next = (static_cast<size_t>(at - all.begin()) + (forward ? 1 : n - 1)) % n;
    Selectable* target = all[next];
    focused_ = target;
    // Without a current event system the focus still moves, and Refresh then counts it as
    // selected.
    if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(&target->gameObject());
    ShowRingOn(*target);
    return target;
}

bool FocusNavigator::Press() {
    Selectable* target = focused_.Get();
    // Tested again, because the control may have been disabled, hidden or scrolled away since the
    // focus reached it.
    if (target == nullptr || !CanTakeFocus(*target)) return false;
    GameObject& object = target->gameObject();
    if (object.GetComponent<InputField>() != nullptr) return false;
    PointerEventData data;
    data.pointerPress = &object;
    data.rawPointerPress = &object;
    data.eligibleForClick = true;
    const RectTransform* rect = RectOfObject(object);
    // Press and release share one point, the control's centre, so the click carries no movement
    // between them.
    data.position = rect != nullptr ? WorldBox(*rect).Center() : object.transform().position();
    data.pressPosition = data.position;
    return EventSystem::Execute<IPointerClickHandler>(
        &object, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

bool FocusNavigator::Scroll(const Transform& root, Vec2 direction) {
    ScrollRect* list = nullptr;
    // A list around the focus wins if it is active and enabled. Otherwise the first list under the
    // root that takes the pointer and has its centre on the screen is used.
    if (Selectable* s = focused_.Get())
        if (ScrollRect* around = s->gameObject().GetComponentInParent<ScrollRect>();
            around != nullptr && around->isActiveAndEnabled())
            list = around;
    if (list == nullptr) {
        std::vector<ScrollRect*> lists;
        root.gameObject().GetComponentsInChildren(lists);
        for (ScrollRect* candidate : lists)
            if (candidate->isActiveAndEnabled() &&
                CanvasGroup::StateAt(candidate->gameObject()).blocksRaycasts) {
                const RectTransform* rect = RectOfObject(candidate->gameObject());
                const RectTransform* screen = ScreenOf(candidate->gameObject());
                // A list lacking a rectangle or a screen cannot be placed, and is accepted rather
                // than skipped.
                if (rect != nullptr && screen != nullptr && screen != rect &&
                    !WorldBox(*screen).Contains(WorldBox(*rect).Center()))
                    continue;
                list = candidate;
                break;
            }
    }
    if (list == nullptr) return false;
    PointerEventData data;
    // With the default of 6 steps, a direction of {0, -1} becomes a wheel movement of {0, -6}. The
    // true returned below means that a list was given the event, not that its content moved.
    data.scrollDelta = direction * scrollSteps;
    list->OnScroll(data);
    return true;
}

void FocusNavigator::Refresh(const Transform& root) {
    Selectable* s = focused_.Get();
    // The control can be gone while the object that carries the ring lives on, so the ring is
    // hidden here as well.
    if (s == nullptr) {
        HideRing();
        return;
    }
    EventSystem* events = EventSystem::current();
    const bool selected =
        events == nullptr || events->currentSelectedGameObject() == &s->gameObject();
    // The root may itself be the focused control, hence the separate comparison.
    const bool under = &s->transform() == &root || s->transform().IsChildOf(root);
    if (!selected || !under || !CanTakeFocus(*s)) {
        Clear();
        return;
    }
    // Repeated on each call, which brings the ring back to the front after children were added to
    // the control.
    ShowRingOn(*s);
}

void FocusNavigator::Clear() {
    // Read before the reset, as the comparison below needs it. The selection is emptied just when
    // it is still this control; one that has moved to another object is left alone.
    Selectable* s = focused_.Get();
    focused_.Reset();
    if (EventSystem* events = EventSystem::current();
        s != nullptr && events != nullptr &&
        events->currentSelectedGameObject() == &s->gameObject())
        events->SetSelectedGameObject(nullptr);
    HideRing();
}

// The ring is switched off but stays under its last control, ready for ShowRingOn to reuse.
void FocusNavigator::HideRing() {
    if (GameObject* ring = ring_.Get(); ring != nullptr && ring->activeSelf())
        ring->SetActive(false);
}

// Builds the ring without a parent; ShowRingOn attaches it. Widths and colours are read here, so
// changing them later has no effect on a ring that exists.
GameObject& FocusNavigator::MakeRing(Scene& scene) {
    GameObject& ring = scene.CreateObjectWith<RectTransform>("FocusRing");
    // Keeps a control that is also a layout group from arranging the ring among its children.
    ring.AddComponent<LayoutElement>().ignoreLayout = true;
    // Four bars of the ring, each with its dark edge outside.
    const float w = ringWidth;
    const float d = ringShadowWidth;
    // Anchors are fractions of the ring's rectangle and offsets are distances from them. With a
    // width of 6, the top bar hangs on the top edge, rises from 0 to 6 above it and reaches 6 past
    // both sides.
    struct Bar {
        Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    auto add = [&](const char* name, const Bar& bar, Color color) {
        GameObject& o = scene.CreateObjectWith<RectTransform>(name, &ring.transform());
        auto& rt = o.transformAs<RectTransform>();
        rt.SetAnchors(bar.anchorMin, bar.anchorMax);
        rt.SetOffsetMin(bar.offsetMin);
        rt.SetOffsetMax(bar.offsetMax);
        Image& image = o.AddComponent<Image>();
        image.color = color;
        // Lets the pointer through to the control beneath.
        image.raycastTarget = false;
    };
    // Outer edge of the dark band: with the defaults 6 + 3 = 9, so it covers 6 to 9 outside the
    // control. In both bands the top and bottom bars own the corners and the side bars stop short
    // of them, so no two bars overlap.
    const float o = w + d;
    add("ShadowTop", {{0, 1}, {1, 1}, {-o, w}, {o, o}}, ringShadow);
    add("ShadowBottom", {{0, 0}, {1, 0}, {-o, -o}, {o, -w}}, ringShadow);
    add("ShadowLeft", {{0, 0}, {0, 1}, {-o, -w}, {-w, w}}, ringShadow);
    add("ShadowRight", {{1, 0}, {1, 1}, {w, -w}, {o, w}}, ringShadow);
    add("Top", {{0, 1}, {1, 1}, {-w, 0}, {w, w}}, ringColor);
    add("Bottom", {{0, 0}, {1, 0}, {-w, -w}, {w, 0}}, ringColor);
    add("Left", {{0, 0}, {0, 1}, {-w, 0}, {0, 0}}, ringColor);
    add("Right", {{1, 0}, {1, 1}, {0, 0}, {w, 0}}, ringColor);
    ring_ = &ring;
    return ring;
}

void FocusNavigator::ShowRingOn(Selectable& target) {
    GameObject* ring = ring_.Get();
    // A ring that is gone or on its way out is replaced by a new one in the target's scene.
    if (ring == nullptr || ring->IsDestroying()) ring = &MakeRing(target.gameObject().scene());
    Transform& parent = target.transform();
    // Anchors, offsets and scale are set just on a change of parent. Stretched anchors with zero
    // offsets then make the ring follow the control's size by itself.
    if (ring->transform().parent() != &parent) {
        ring->transform().SetParent(&parent, false);
        auto& rt = ring->transformAs<RectTransform>();
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetOffsetMin({0, 0});
        rt.SetOffsetMax({0, 0});
        rt.SetLocalScale(1);
    }
    // Last, so it draws over the control's own children.
    if (parent.childCount() > 0 && parent.GetChild(parent.childCount() - 1) != &ring->transform())
        ring->transform().SetAsLastSibling();
    if (!ring->activeSelf()) ring->SetActive(true);
}

}  // namespace engine::ui
