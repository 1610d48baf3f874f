#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine::ui {

RectTransform::RectTransform(GameObject& owner) : Transform(owner) {}

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

Vec2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p != nullptr ? p->rect().Size() : Vec2{};
}

Rect RectTransform::rect() const {
    Vec2 ps = ParentSize();
    Vec2 size{(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    Rect pr = p != nullptr ? p->rect() : Rect{};
    Vec2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::SyncFromLocal() const {
    // Someone moved the local position directly (a tween, SetParent keeping
    // the world position): the anchored position follows.
    Vec2 local = localPosition();
    if (local != appliedLocal_) {
        anchoredPosition_ += local - appliedLocal_;
        appliedLocal_ = local;
    }
}

void RectTransform::ApplySelf() {
    Vec2 local = AnchorReference() + anchoredPosition_;
    if (local != localPosition()) SetLocalPosition(local);
    appliedLocal_ = local;
}

void RectTransform::Apply() {
    SyncFromLocal();
    ApplySelf();
    for (Transform* child : children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) r->Apply();
}

Vec2 RectTransform::anchoredPosition() const {
    SyncFromLocal();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    SyncFromLocal();
    anchoredPosition_ = value;
    ApplySelf();
}

void RectTransform::SetAnchorMin(Vec2 value) {
    SyncFromLocal();
    anchorMin_ = value;
    Apply();
}

void RectTransform::SetAnchorMax(Vec2 value) {
    SyncFromLocal();
    anchorMax_ = value;
    Apply();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SyncFromLocal();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(Vec2 value) {
    SyncFromLocal();
    pivot_ = value;
    Apply();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    SyncFromLocal();
    sizeDelta_ = value;
    Apply();
}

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
    sizeDelta_ -= offset;
    anchoredPosition_ += Vec2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
    Apply();
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 offset = value - offsetMax();
    SyncFromLocal();
    sizeDelta_ += offset;
    anchoredPosition_ += Vec2{offset.x * pivot_.x, offset.y * pivot_.y};
    Apply();
}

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
    SyncFromLocal();
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchoredPosition_.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    Apply();
}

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
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Vec2 local = InverseTransformPoint(world);
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine::ui
