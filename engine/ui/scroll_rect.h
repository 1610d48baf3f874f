#pragma once
// A scroll view: content that is dragged, flung and scrolled inside a
// viewport. Elastic edges let the content be pulled past its ends with
// growing resistance and spring it back on release; the pull is reported
// (which edge, how far, whether the finger is still down), so a list can
// react to a pull at an edge (a swipe down hides the lower store lists).
// Runs on real time, so it keeps its feel while the game clock is slowed.

#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

/// Which edge of the viewport the content has been pulled away from.
enum class ScrollEdge { Left, Right, Top, Bottom };

struct ElasticStretch {
    ScrollEdge edge = ScrollEdge::Top;
    /// How far past the end, in the viewport's units.
    float amount = 0;
    /// True once the finger has let go (reported once, at the release).
    bool released = false;
};

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// The moving content and the window onto it (null: this object); weak.
    Ref<GameObject> content;
    Ref<GameObject> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the content takes to spring back (roughly).
    float elasticity = 0.1f;
    bool inertia = true;
    /// Velocity kept after one second of coasting.
    float decelerationRate = 0.135f;
    /// Units per wheel step.
    float scrollSensitivity = 40;

    /// The normalised position (0..1 per axis) whenever the content moves.
    UIEvent<Vec2> onValueChanged;
    /// Every change of the pull past an edge while dragging, and once on release.
    UIEvent<const ElasticStretch&> onElasticStretch;

    /// Content velocity, units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    /// 0 shows the left (bottom) end of the content, 1 the right (top) end.
    Vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& data) override { velocity_ = {}; }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    /// Springs back, coasts and reports; the engine calls it every frame
    /// with the real frame time.
    void Tick(float dt);

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    RectTransform* ContentRect() const;
    RectTransform* ViewRect() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    /// What would bring the content back within bounds after moving by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    /// The content is longer than the view along `axis` (0: x, 1: y).
    bool HasRoom(int axis) const;
    void SetContentPosition(Vec2 anchored);
    void ReportStretch(bool released);
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);

    Vec2 velocity_{};
    Vec2 prevPosition_{};
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 reportedStretch_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    bool hasPrev_ = false;
};

}  // namespace engine::ui
