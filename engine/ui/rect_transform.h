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
//
// A rectangle remembers what changed about it since the UI system last
// placed and laid it out (its shape, its parent, its children, its
// components, a hand-set position), so that the per-frame pass touches only
// those parts of a canvas.

#include <vector>

#include "engine/object.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class ILayoutElement;
class ILayoutController;
class LayoutElement;
class LayoutRebuilder;

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject& owner);
    ~RectTransform() override;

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

    /// The rectangle in local space (origin at the pivot). Kept up to date
    /// by every change of this rectangle or of the ones above it.
    Rect rect() const { return rect_; }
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
    /// rectangle changed.
    void Apply();
    /// Places what was moved by hand or moved to another parent below this
    /// element (this one included) since it was last placed: the UI
    /// system's pass of every frame, the same as Apply() wherever nothing
    /// else changed.
    void ApplyChanged();

    RectTransform* AsRectTransform() override { return this; }
    const RectTransform* AsRectTransform() const override { return this; }
    void OnTransformEvent(TransformEvent event) override;

    /// A layout component of this object, as an element (sizes it reports)
    /// and as a controller (what it sizes or places); either may be null.
    struct LayoutPart {
        Component* component;
        ILayoutElement* element;
        ILayoutController* controller;
        /// The component as a LayoutElement (its ignoreLayout switch), or null.
        const LayoutElement* layoutElement;
        /// A layout group: it places this object's children.
        bool placesChildren;
    };
    /// The layout components of this object in component order (enabled or
    /// not), kept up to date as components are added and removed.
    const std::vector<LayoutPart>& layoutParts() const { return layoutParts_; }
    /// Whether an enabled layout group of this object places its children.
    bool PlacesChildren() const;

    /// Asks the layout components of every rectangle of `scene` whether
    /// their settings (plain fields) changed since they were last asked, and
    /// marks those rectangles to be laid out again.
    static void CollectLayoutSettingChanges(const Scene& scene);

private:
    friend class LayoutRebuilder;

    Vec2 AnchorReference() const;
    Vec2 ParentSize() const;
    void SyncFromLocal() const;
    void ApplySelf();
    // Works out the rectangle from the parent's; a new size marks the layout.
    void RefreshRect();
    void RefreshRects();
    void RefreshLayoutParts();
    void MarkApply();
    void MarkLayout();
    void MarkMoved();
    void MarkLayoutBelow();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Rect rect_{-50, -50, 100, 100};
    mutable Vec2 anchoredPosition_{};
    mutable Vec2 appliedLocal_{};
    std::vector<LayoutPart> layoutParts_;

    // What is left to do here. Every "below" flag is also set on every
    // rectangle above a rectangle that has it (up to the first plain
    // transform), so the passes skip whole branches where nothing changed.
    bool applyPending_ = true;   // place this rectangle and its branch
    bool applyBelow_ = true;     // something to place here or below
    bool layoutPending_ = true;  // something the layout reads changed here
    bool movedPending_ = false;  // moved by hand: a layout group above puts it back
    bool layoutBelow_ = true;    // something to lay out here or below
};

/// The rect transform of a UI object's component (a graphic, a button, a group).
inline RectTransform& RectOf(const Component& component) {
    return component.gameObject().transformAs<RectTransform>();
}

}  // namespace engine::ui
