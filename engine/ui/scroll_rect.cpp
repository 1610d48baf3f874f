/*
 * Scrolls a content rectangle behind a view by changing its anchored position. Dragging and the
 * wheel move it directly; Tick, run from LateUpdate, adds the spring and the inertia and reports
 * changes. They share CalculateOffset, which tells how far the content is from covering the view,
 * and velocity_, which Tick measures during a drag and spends after it. Bounds are compared in the
 * view's local space.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time.h"

namespace engine::ui {
namespace {

// Resistance of an elastic edge: the further past the end, the less the
// content follows the finger; it never gets further than one view size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly toward viewSize: with a view of 100, a pull of 100 past the end shows
    // as about 35.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below from hitting zero when the time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step would pass the target; the value then stops there with no velocity left,
    // so the spring never swings to the other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

RectTransform* RectOf(const Ref<GameObject>& object) {
    // Null when the reference yields no object or its transform is a plain one; callers must
    // check.
    GameObject* o = object.Get();
    return o != nullptr ? dynamic_cast<RectTransform*>(&o->transform()) : nullptr;
}

// Lets the code below loop over axes, 0 for x and 1 for y. This overload returns a reference so
// that a component can be assigned.
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::ContentRect() const {
    return RectOf(content);
}

RectTransform* ScrollRect::ViewRect() const {
    RectTransform* v = RectOf(viewport);
    // Without a usable viewport the scroll rect's own rectangle serves as the view.
    return v != nullptr ? v : dynamic_cast<RectTransform*>(&transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = ViewRect();
    if (v == nullptr) return {};
    Rect r = v->rect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = ContentRect();
    RectTransform* v = ViewRect();
    if (c == nullptr || v == nullptr) return {};
    Vec2 corners[4];
    // Going through world corners brings the content's scale and rotation into the view's space;
    // the box around the four points is what counts.
    c->GetWorldCorners(corners);
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec2 w : corners) {
        Vec2 p = v->InverseTransformPoint(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view sits where its pivot puts it.
    Bounds view = ViewBounds();
    Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // The box is padded to the view's size, so small content never looks out of place by
        // itself. With a view 100 tall, content 60 tall and pivot y at 1, min drops by 40 and max
        // stays: the content hangs from its top.
        float excess = At(view.Size(), axis) - At(b.Size(), axis);
        if (excess > 0) {
            At(b.min, axis) -= excess * At(pivot, axis);
            At(b.max, axis) += excess * (1 - At(pivot, axis));
        }
    }
    return b;
}

bool ScrollRect::HasRoom(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds cont = ContentBounds();
    // Smaller content has been padded to the view's size and so has no room; the margin absorbs
    // rounding.
    return At(cont.Size(), axis) > At(view.Size(), axis) + 1e-3f;
}

// The correction to add after moving the content by delta so that it covers the view again, zero
// if it does. With a view of 0..100 and content of 0..300, a delta of 20 leaves a gap below and
// gives -20; a delta of -250 puts the upper end at 50 and gives +50.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds();
    Bounds cont = ContentBounds();
    Vec2 min = cont.min + delta;
    Vec2 max = cont.max + delta;
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        if (At(min, axis) > At(view.min, axis) + 1e-3f)
            At(offset, axis) = At(view.min, axis) - At(min, axis);
        else if (At(max, axis) < At(view.max, axis) - 1e-3f)
            At(offset, axis) = At(view.max, axis) - At(max, axis);
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
    RectTransform* c = ContentRect();
    if (c == nullptr) return;
    Vec2 current = c->anchoredPosition();
    // A direction that is switched off keeps its present position, whatever the caller worked out
    // for it.
    if (!horizontal) anchored.x = current.x;
    if (!vertical) anchored.y = current.y;
    if (anchored != current) c->SetAnchoredPosition(anchored);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* v = ViewRect();
    RectTransform* c = ContentRect();
    if (v == nullptr || c == nullptr || !isActiveAndEnabled()) return;
    // The drag is measured from these two start points rather than summed from event to event, so
    // rounding and edge resistance do not accumulate.
    pointerStart_ = v->InverseTransformPoint(data.position);
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
    reportedStretch_ = {};
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* v = ViewRect();
    RectTransform* c = ContentRect();
    if (!dragging_ || v == nullptr || c == nullptr) return;
    Vec2 cursor = v->InverseTransformPoint(data.position);
    // The pointer moves in the view's space; the content's anchored position
    // in its parent's, which is the view's when the content is its child.
    Vec2 position = contentStart_ + (cursor - pointerStart_);
    // The offset first puts the content exactly at its limit; an elastic edge then gives part of
    // the pull back. Pulled 100 too far in a view of 100, the offset is -100 and the content ends
    // up about 35 past the edge.
    Vec2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.Size().y);
    }
    SetContentPosition(position);
    ReportStretch(false);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (!dragging_) return;
    // velocity_ is left as it is, so the next Tick carries the movement on.
    dragging_ = false;
    ReportStretch(true);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = ContentRect();
    if (c == nullptr || !isActiveAndEnabled()) return;
    Vec2 delta = data.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what is above: the content moves down
    // A wheel turns the way the view can scroll: a row that only stretches
    // vertically (a pull to put it away) still scrolls sideways.
    const bool canScrollX = horizontal && HasRoom(0);
    const bool canScrollY = vertical && HasRoom(1);
    if (canScrollY && !canScrollX && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    // An upright wheel turn scrolls a row sideways: wheel up (0, 1) is (0, -1) by now, becomes
    // (-1, 0), and moves the content right by scrollSensitivity.
    if (canScrollX && !canScrollY && std::fabs(delta.y) > std::fabs(delta.x)) {
        delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = c->anchoredPosition() + Vec2{-delta.x, delta.y} * scrollSensitivity;
    // Only clamped content is corrected at once; elastic content may pass the edge here and is
    // brought back by Tick.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
    // Makes the spring three times slower in the next Tick, which clears the flag again.
    scrolling_ = true;
}

void ScrollRect::ReportStretch(bool released) {
    Vec2 offset = CalculateOffset({});
    if (movementType != MovementType::Elastic) return;
    // offset > 0: the content must move up (or right) to come back, so it
    // was pulled down (or right), away from the top (or left) edge.
    auto report = [&](float amount, ScrollEdge positive, ScrollEdge negative, float& last) {
        // An axis that is not stretched sends no event, not even on release; clearing last lets a
        // new stretch of the same amount be reported.
        if (amount == 0) {
            last = 0;
            return;
        }
        // During a drag an unchanged amount is not repeated, but a release is reported even if the
        // amount is the same.
        if (!released && amount == last) return;
        last = amount;
        onElasticStretch.Invoke(
            ElasticStretch{amount > 0 ? positive : negative, std::fabs(amount), released});
    };
    // A positive x offset means the content's right end lies left of the view's, hence Right; a
    // positive y offset likewise means a gap at the top.
    report(offset.x, ScrollEdge::Right, ScrollEdge::Left, reportedStretch_.x);
    report(offset.y, ScrollEdge::Top, ScrollEdge::Bottom, reportedStretch_.y);
    if (released) reportedStretch_ = {};
}

void ScrollRect::OnDisable() {
    // Further drag events are ignored until a new drag begins, and no old speed resumes on
    // enabling.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    Tick(Time::unscaledDeltaTime());
}

void ScrollRect::Tick(float dt) {
    RectTransform* c = ContentRect();
    if (c == nullptr) return;
    Vec2 offset = CalculateOffset({});
    // While dragging, the pointer alone places the content; content at rest inside its limits
    // needs no work.
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float p = At(position, axis);
                // The spring shares its velocity with the inertia, so a fling past the edge runs
                // smoothly into the pull back.
                At(position, axis) = SmoothDamp(p, p + At(offset, axis), v,
                                                scrolling_ ? elasticity * 3 : elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: with a rate of 0.25,
                // one step of 1 s and two of 0.5 s both leave a quarter of the speed.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        // Inertia may have carried the content past its end within this step.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vec2 now = c->anchoredPosition();
        // Uses the position of the previous Tick, so this must come before prevPosition_ is
        // updated. The blend smooths jitter: at 0.02 s a fifth of the new speed is taken in, from
        // 0.1 s on all of it.
        Vec2 fresh = (now - prevPosition_) / dt;
        velocity_ = Vec2::LerpUnclamped(velocity_, fresh, std::min(dt * 10, 1.0f));
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    Vec2 now = c->anchoredPosition();
    // Catches movement from any source since the last Tick, once per call. The first Tick only
    // records the position, having nothing to compare with.
    if (hasPrev_ && now != prevPosition_) onValueChanged.Invoke(normalizedPosition());
    prevPosition_ = now;
    hasPrev_ = true;
    scrolling_ = false;
}

float ScrollRect::Normalized(int axis) const {
    Bounds view = ViewBounds();
    Bounds cont = ContentBounds();
    float range = At(cont.Size(), axis) - At(view.Size(), axis);
    // With nothing hidden there is no range to divide by, so the answer is simply one end or the
    // other.
    if (range <= 1e-4f) return At(view.min, axis) > At(cont.min, axis) ? 1.0f : 0.0f;
    // 0 shows the left or bottom end, 1 the right or top. A view of 0..100 over content of
    // -50..250 has a range of 200 and gives 0.25. Stretched content can give values outside 0..1.
    return (At(view.min, axis) - At(cont.min, axis)) / range;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = ContentRect();
    if (c == nullptr) return;
    Bounds view = ViewBounds();
    Bounds cont = ContentBounds();
    float hidden = At(cont.Size(), axis) - At(view.Size(), axis);
    // The reverse of Normalized: for that same content, a value of 1 wants min at -200, a move of
    // -150. The value is not clamped.
    float wantedMin = At(view.min, axis) - value * hidden;
    float delta = wantedMin - At(cont.min, axis);
    if (std::fabs(delta) < 1e-4f) return;
    Vec2 p = c->anchoredPosition();
    At(p, axis) += delta;
    // Bypasses SetContentPosition, so this also moves an axis on which scrolling is switched off.
    c->SetAnchoredPosition(p);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}
void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalized(0, value.x);
    // Measures the bounds anew, after the horizontal move has been applied.
    SetNormalized(1, value.y);
}

}  // namespace engine::ui
