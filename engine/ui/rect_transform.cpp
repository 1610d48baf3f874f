/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position.
 * The setters apply their change to this rectangle at once, and to those below when the size can
 * change, while changes that arrive as transform events set marks for ApplyChanged to work off. A
 * second set of marks tells the layout pass where to look; both kinds are also recorded on the
 * ancestors so that clean branches can be skipped. A position set directly on the transform is
 * folded back into the anchored position before it is read or replaced.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"

namespace engine::ui {
namespace {

// Every rectangle that has layout components, for the per-frame question
// whether their settings changed (main thread only).
std::vector<RectTransform*>& WithLayoutParts() {
    // Holds raw pointers, so a rectangle must leave the list when its last layout part goes or
    // when it is destroyed.
    static std::vector<RectTransform*> all;
    return all;
}

void Forget(RectTransform* rt) {
    auto& all = WithLayoutParts();
    all.erase(std::remove(all.begin(), all.end(), rt), all.end());
}

bool Live(const Component& c) {
    return c.enabled() && !c.IsDestroying();
}

}  // namespace

RectTransform::RectTransform(GameObject& owner) : Transform(owner) {
    RefreshRect();
}

RectTransform::~RectTransform() {
    if (!layoutParts_.empty()) Forget(this);
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = parent();
    return p != nullptr ? p->AsRectTransform() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p != nullptr ? p->rect().Size() : Vec2{};
}

void RectTransform::RefreshRect() {
    Vec2 ps = ParentSize();
    // The anchors claim a share of the parent and sizeDelta adds to it: anchors 0 to 1 in a parent
    // 200 wide with a sizeDelta of -20 give 180. Without a parent rectangle the size is sizeDelta
    // alone.
    Vec2 size{(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x,
              (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
    // The pivot is the origin of the element's own space, so a width of 100 with pivot 0.25 runs
    // from -25 to 75.
    Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // A new size changes what the layout reads here (a group's space, a
    // wrapped text's height), and the sizes of stretched children below.
    if (r.width != rect_.width || r.height != rect_.height) MarkLayout();
    rect_ = r;
}

// Parents first, because each child's size is worked out from its parent's new rectangle.
void RectTransform::RefreshRects() {
    RefreshRect();
    for (Transform* child : children())
        if (RectTransform* r = child->AsRectTransform()) r->RefreshRects();
}

// ------------------------------------------------------------ change marks

void RectTransform::MarkApply() {
    applyPending_ = true;
    applyBelow_ = true;
    // Stops at the first marked ancestor, since those above it are marked already. The walk starts
    // at the parent even if this node was marked before, so a branch moved under a new parent
    // marks its new ancestors too.
    for (RectTransform* p = parentRect(); p != nullptr && !p->applyBelow_; p = p->parentRect())
        p->applyBelow_ = true;
}

void RectTransform::MarkLayoutBelow() {
    layoutBelow_ = true;
    for (RectTransform* p = parentRect(); p != nullptr && !p->layoutBelow_; p = p->parentRect())
        p->layoutBelow_ = true;
}

void RectTransform::MarkLayout() {
    layoutPending_ = true;
    MarkLayoutBelow();
}

// Kept apart from MarkLayout because a moved rectangle matters only to a group that places it; the
// layout pass ignores this mark on the top of an island.
void RectTransform::MarkMoved() {
    movedPending_ = true;
    MarkLayoutBelow();
}

void RectTransform::OnTransformEvent(TransformEvent event) {
    switch (event) {
        case TransformEvent::LocalPositionSet:
            // Placing it ourselves sets the position it is placed at first,
            // so only a hand-set position gets here.
            if (localPosition() != appliedLocal_) {
                MarkApply();
                MarkMoved();
            }
            break;
        case TransformEvent::ParentChanged:
            // The rectangle is read at once, its place only in the next pass.
            RefreshRects();
            MarkApply();
            MarkLayout();
            break;
        case TransformEvent::ChildrenChanged:
            MarkLayout();
            break;
        case TransformEvent::ActiveChanged:
            MarkLayout();
            // Layout groups leave out inactive children, so the parent's layout changes as well.
            if (RectTransform* p = parentRect()) p->MarkLayout();
            break;
        case TransformEvent::ComponentsChanged:
            // Must come before the marks below, as the cached parts decide who places the
            // children.
            RefreshLayoutParts();
            [[fallthrough]];
        case TransformEvent::ComponentSwitched:
            // A layout group that comes or goes changes who lays out the children.
            MarkLayout();
            for (Transform* child : children())
                if (RectTransform* r = child->AsRectTransform()) r->MarkLayout();
            break;
        case TransformEvent::Destroying:
            // The siblings may have to close the gap.
            if (RectTransform* p = parentRect()) p->MarkLayout();
            break;
    }
}

// Caches the casts, so the layout pass and the per-frame settings check need none. The pointers
// hold only until the component list changes, which is why that event rebuilds them.
void RectTransform::RefreshLayoutParts() {
    const bool had = !layoutParts_.empty();
    layoutParts_.clear();
    for (const auto& c : gameObject().components()) {
        auto* element = dynamic_cast<ILayoutElement*>(c.get());
        auto* controller = dynamic_cast<ILayoutController*>(c.get());
        if (element == nullptr && controller == nullptr) continue;
        layoutParts_.push_back({c.get(), element, controller,
                                dynamic_cast<const LayoutElement*>(c.get()),
                                dynamic_cast<const LayoutGroup*>(c.get()) != nullptr});
    }
    // The shared list is touched only when the parts go from some to none or back, which keeps one
    // entry per rectangle.
    if (had && layoutParts_.empty())
        Forget(this);
    else if (!had && !layoutParts_.empty())
        WithLayoutParts().push_back(this);
}

// Marks the border between islands: children of a rectangle without a live layout group are laid
// out on their own.
bool RectTransform::PlacesChildren() const {
    for (const LayoutPart& part : layoutParts_)
        if (part.placesChildren && Live(*part.component)) return true;
    return false;
}

void RectTransform::CollectLayoutSettingChanges(const Scene& scene) {
    for (RectTransform* rt : WithLayoutParts()) {
        if (&rt->gameObject().scene() != &scene) continue;
        bool changed = false;
        // The call stands before the "||" so that every part is asked even after a change was
        // found; a skipped one would report its change next time and cause a second layout.
        for (const LayoutPart& part : rt->layoutParts_) {
            // A group is both; it answers once.
            if (part.element != nullptr)
                changed = part.element->TakeLayoutChange() || changed;
            else
                changed = part.controller->TakeLayoutChange() || changed;
        }
        if (changed) rt->MarkLayout();
    }
}

// ------------------------------------------------------------ placing

Vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    Rect pr = p != nullptr ? p->rect() : Rect{};
    Vec2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    // The point between the anchors that the pivot picks. In a parent running from -100 to 100,
    // anchors 0 and 1 with pivot 0.25 give x = -50; anchors that coincide give that point whatever
    // the pivot.
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::SyncFromLocal() const {
    // Someone moved the local position directly (a tween, SetParent keeping
    // the world position): the anchored position follows.
    Vec2 local = localPosition();
    if (local != appliedLocal_) {
        // Only the difference is added: placed at 40 and then moved to 55 by hand, an anchored x
        // of 10 becomes 25.
        anchoredPosition_ += local - appliedLocal_;
        appliedLocal_ = local;
    }
}

void RectTransform::ApplySelf() {
    Vec2 local = AnchorReference() + anchoredPosition_;
    appliedLocal_ = local;
    if (local != localPosition()) SetLocalPosition(local);
}

void RectTransform::Apply() {
    // Has to come first, or ApplySelf would overwrite a hand-set position with the old anchored
    // one. The children follow last because they read this rectangle.
    SyncFromLocal();
    RefreshRect();
    ApplySelf();
    for (Transform* child : children())
        if (RectTransform* r = child->AsRectTransform()) r->Apply();
    applyPending_ = false;
    applyBelow_ = false;
}

void RectTransform::ApplyChanged() {
    if (applyPending_) {
        // Covers the whole branch and clears its marks, so there is no need to look further down.
        Apply();
        return;
    }
    if (!applyBelow_) return;
    bool below = false;
    for (Transform* child : children()) {
        RectTransform* r = child->AsRectTransform();
        if (r == nullptr) continue;
        if (r->applyBelow_) r->ApplyChanged();
        // Read after the child has run, so a mark that is still set below keeps the path to it
        // open for the next pass.
        below = below || r->applyBelow_;
    }
    applyBelow_ = below;
}

Vec2 RectTransform::anchoredPosition() const {
    SyncFromLocal();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    // The hand-set move is taken in before the value is replaced; ApplySelf does not do it and
    // would lose track of it.
    SyncFromLocal();
    if (value != anchoredPosition_) MarkMoved();
    anchoredPosition_ = value;
    // A move leaves the size alone, so the children need no new rectangles.
    ApplySelf();
}

void RectTransform::SetAnchorMin(Vec2 value) {
    SyncFromLocal();
    if (value != anchorMin_) MarkLayout();
    anchorMin_ = value;
    Apply();
}

void RectTransform::SetAnchorMax(Vec2 value) {
    SyncFromLocal();
    if (value != anchorMax_) MarkLayout();
    anchorMax_ = value;
    Apply();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SyncFromLocal();
    if (min != anchorMin_ || max != anchorMax_) MarkLayout();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(Vec2 value) {
    SyncFromLocal();
    if (value != pivot_) MarkLayout();
    // The anchored position stays, so with coinciding anchors the pivot point keeps its place and
    // the rectangle shifts around it: a width of 100 goes from 0..100 to -100..0 when the pivot
    // goes from 0 to 1.
    pivot_ = value;
    Apply();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    SyncFromLocal();
    if (value != sizeDelta_) MarkLayout();
    sizeDelta_ = value;
    Apply();
}

// Distance of the lower left corner from the lower left anchor. An anchored x of 10, sizeDelta -20
// and pivot 0.5 give 20, and offsetMax gives 0.
Vec2 RectTransform::offsetMin() const {
    Vec2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 value) {
    Vec2 offset = value - offsetMin();
    SyncFromLocal();
    if (offset != Vec2{}) MarkLayout();
    // Moves one corner and keeps the opposite one. With size 100, pivot 0.5 and position 0,
    // raising the offset from -50 to -30 gives size 80 and position 10, so offsetMax stays at 50.
    sizeDelta_ -= offset;
    anchoredPosition_ += Vec2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
    Apply();
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 offset = value - offsetMax();
    SyncFromLocal();
    if (offset != Vec2{}) MarkLayout();
    // The mirror case: raising the offset from 50 to 70 gives size 120 and position 10, so
    // offsetMin stays at -50.
    sizeDelta_ += offset;
    anchoredPosition_ += Vec2{offset.x * pivot_.x, offset.y * pivot_.y};
    Apply();
}

// Takes off what the anchors already contribute: for a width of 250 in a parent of 400 with
// anchors 0.25 and 0.75, sizeDelta.x becomes 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 ps = ParentSize();
    Vec2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    // Needed before the position is overwritten, otherwise Apply would add a pending hand-set move
    // to the new value.
    SyncFromLocal();
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    // Kept for the comparison below: a layout group that places a child where it already is leaves
    // no mark, so a settled layout is not run again.
    const Vec2 oldMin = anchorMin_;
    const Vec2 oldMax = anchorMax_;
    const Vec2 oldSize = sizeDelta_;
    const Vec2 oldPosition = anchoredPosition_;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchoredPosition_.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        // With y up, an inset from the top counts downwards: inset 10, size 30 and pivot 0.5 give
        // -25 from the top anchor, and 25 from the bottom one.
        anchoredPosition_.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    if (anchorMin_ != oldMin || anchorMax_ != oldMax || sizeDelta_ != oldSize)
        MarkLayout();
    else if (anchoredPosition_ != oldPosition)
        MarkMoved();
    Apply();
}

// Order is lower left, upper left, upper right, lower right in the element's own space; a rotation
// carries the corners along.
void RectTransform::GetWorldCorners(Vec2 corners[4]) const {
    Rect r = rect();
    corners[0] = TransformPoint({r.xMin(), r.yMin()});
    corners[1] = TransformPoint({r.xMin(), r.yMax()});
    corners[2] = TransformPoint({r.xMax(), r.yMax()});
    corners[3] = TransformPoint({r.xMax(), r.yMin()});
}

Rect RectTransform::WorldBounds() const {
    Vec2 c[4];
    GetWorldCorners(c);
    // All four corners are compared because under rotation or a negative scale any of them can be
    // the outermost.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    // Tested in the element's own space, so a rotated rectangle is hit by its true shape and not
    // by its bounds. The edges count as inside.
    Vec2 local = InverseTransformPoint(world);
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine::ui
