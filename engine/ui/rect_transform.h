#pragma once
// The transform of a UI element: a rectangle placed relative to its
// parent's rectangle by anchors (fractions of the parent), a pivot
// (fraction of itself), an anchored position (pivot from the anchor point)
// and a size delta (size beyond the anchors' span). Create UI objects with
// Scene::CreateObjectWith<RectTransform>.
//
// The anchored position is what stays put when the parent's rectangle
// changes; moving the object by its local position moves the anchored
// position with it.

#include "engine/object.h"

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject& owner);

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 value);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 value);
    /// Both anchors at once.
    void SetAnchors(Vec2 min, Vec2 max);
    /// The pivot, 0..1 from the lower left of the rectangle.
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 value);
    /// The pivot's position relative to the anchors' reference point.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);
    /// The size beyond the span of the anchors (the whole size when the
    /// anchors meet in a point).
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 value);
    /// Lower-left corner relative to the lower-left anchor.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 value);
    /// Upper-right corner relative to the upper-right anchor.
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 value);

    /// The rectangle in local space (origin at the pivot).
    Rect rect() const;
    /// The size along `axis` becomes `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors the element to one edge of the parent, `inset` in from it,
    /// `size` across.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// World corners: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vec2 corners[4]) const;
    /// The axis-aligned box around the world corners.
    Rect WorldBounds() const;
    /// Whether the world point lies in the rectangle (turns and scales included).
    bool ContainsWorldPoint(Vec2 world) const;

    /// The parent's rect transform, or null.
    RectTransform* parentRect() const;
    /// Places this element (and its descendants) after its parent's
    /// rectangle changed; the UI system does it for every canvas each frame.
    void Apply();

private:
    Vec2 AnchorReference() const;
    Vec2 ParentSize() const;
    void SyncFromLocal() const;
    void ApplySelf();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{};
    mutable Vec2 appliedLocal_{};
};

}  // namespace engine::ui
