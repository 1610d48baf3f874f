/*
 * Gives gizmos their shared behaviour: configs, the cooldown cycle, the saved record, turning and
 * dragging. Initialize fetches the clock and, through the virtual OnUpdate, the configs, and the
 * cycle depends on both. Update then switches between Cooling and Active and ends in the OnFrame
 * hook. In a drag, OnDragStart computes the bounds and clears the gesture, OnDrag feeds the
 * gesture and clamps the position, and OnDrop clamps once more and clears the gesture.
 */
#include "game/gizmos/gizmo.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/numbers/number_helper.h"
#include "game/universe/drag_layer.h"
#include "game/universe/universe_effects.h"
#include "game/universe/universe_manager.h"

namespace game {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kDegreesPerStep = 90.0f;
// A smaller cross product counts as straight movement, with no turning direction.
constexpr float kCrossEpsilon = 1e-5f;
constexpr int kSavedPositionDigits = 6;

}  // namespace

Gizmo::Gizmo() = default;
Gizmo::~Gizmo() = default;

// ---------------------------------------------------------------- set-up

void Gizmo::Initialize() {
    if (Game != nullptr) TrustedTimeManager = Game->TimeManager;
    // Virtual, so a subclass's sizes and physics are set here too, with the clock already in
    // place.
    OnUpdate();
}

void Gizmo::OnUpdate() {
    UpdateConfigs();
}

void Gizmo::UpdateConfigs() {
    // Without a manager the config held so far stays in use.
    if (GizmoManager != nullptr) GizmoConfig = GizmoManager->GetGizmoConfigByType(Type());
    if (Game != nullptr && Game->GizmoCollectionManager != nullptr)
        GizmoLevelConfig = Game->GizmoCollectionManager->GetGizmoLevelConfig(Type());
}

void Gizmo::InitializeCooling() {
    // The phase of the cooldown is counted from the purchase, so a restart
    // or a time skip lands the gizmo where its cycle would have been. A
    // purchase "in the future" (the clock ran back) starts a fresh cooldown.
    const double now =
        TrustedTimeManager != nullptr ? TrustedTimeManager->TrustedGameTimestamp() : 0;
    const double cooldown = GizmoLevelConfig.CooldownTime;
    double enter = now;
    // Bought at 100 with a cooldown of 30, at time 175 the gizmo is 75 mod 30 = 15 into its cycle,
    // so it entered at 160 and has 15 left. The test for a positive cooldown also keeps fmod from
    // dividing by zero.
    if (cooldown > 0 && now >= CreationTime) enter = now - std::fmod(now - CreationTime, cooldown);
    SetState(GizmoState::Cooling);
    if (TrustedTimeManager != nullptr) ResumeState(GizmoState::Cooling, enter);
}

void Gizmo::Remove() {
    // The manager drops the gizmo before the object is destroyed, so it is not left with a dead
    // entry.
    if (GizmoManager != nullptr) GizmoManager->Forget(*this);
    gameObject().SetActive(false);
    gameObject().scene().Destroy(gameObject());
}

// ---------------------------------------------------------------- the cycle

void Gizmo::Update() {
    // Without a clock the cycle stands still, but OnFrame still runs.
    if (TrustedTimeManager != nullptr) {
        switch (State()) {
            case GizmoState::Cooling:
                // At most one change of state happens per call, however much time has passed. The
                // comparison is strict: at exactly `CooldownTime` the gizmo is still cooling.
                if (StateElapsedTrustedGameTime() > GizmoLevelConfig.CooldownTime)
                    SetState(GizmoState::Active);
                break;
            case GizmoState::Active:
                // Other gizmos leave Active through their own SetState, as the bumper does after a
                // kick.
                if (Cycle() == GizmoCycle::WorkingPeriod &&
                    StateElapsedTrustedGameTime() > GizmoLevelConfig.ActiveTime)
                    SetState(GizmoState::Cooling);
                break;
            case GizmoState::Paused:
                break;
        }
    }
    // Comes after the switch, so subclasses draw the state just entered.
    OnFrame();
}

// ---------------------------------------------------------------- saved record

GizmoStateData Gizmo::GetStateData() const {
    GizmoStateData data;
    data.Type = Type();
    // Six significant digits are kept: 123.45678 is saved as 123.457.
    data.RelativePosition =
        NumberHelper::RoundToSignificantDigits(RelativePosition(), kSavedPositionDigits);
    data.Orientation = Orientation();
    data.CreationTime = CreationTime;
    return data;
}

void Gizmo::SetStateData(const GizmoStateData& data) {
    SetRelativePosition(data.RelativePosition);
    // Virtual: the subclass decides what a saved orientation means, such as an angle or a spin
    // direction.
    SetOrientation(data.Orientation);
    // InitializeCooling counts from this time, so the record has to be applied before it for the
    // cycle to resume in phase.
    CreationTime = data.CreationTime;
}

// ---------------------------------------------------------------- orientation

void Gizmo::SetOrientation(int32_t value) {
    orientation = value;
    transform().SetLocalRotation(static_cast<float>(value) * kDegreesPerStep);
}

// Clockwise subtracts because rotation counts counter-clockwise. Four clockwise turns from 0 give
// -1, -2, -3 and 0, so the saved value can be negative.
void Gizmo::OnRotateGesture(bool clockwise) {
    // The remainder keeps the dividend's sign: -1 and 3 point the same way.
    SetOrientation((Orientation() + (clockwise ? -1 : 1)) % 4);
    CalculateDragBounds();
    OnRotateGestureSuccess();
}

void Gizmo::OnRotateGestureSuccess() {
    engine::Audio::PlayCue("on-object-orientation");
    if (Game != nullptr && Game->UniverseManager != nullptr)
        Game->UniverseManager->Effects->LightImpact();
}

void Gizmo::ResetGesture() {
    dragVelocityThreshold = kDefaultDragVelocityThreshold;
    gestureTheta = 0;
    lastVelocity = {};
}

// Adds up the signed angle between successive drag velocities until it passes a full circle. A
// direction change from (1, 0) to (0, 1) has cosine 0 and a positive cross product, so it adds a
// quarter turn counter-clockwise.
void Gizmo::TrackRotateGesture(engine::Vec2 velocity) {
    const float speedSq = velocity.SqrLength();
    const float lastSq = lastVelocity.SqrLength();
    // The threshold is compared with squared speeds. Slow samples are left out because their
    // direction says little about the path.
    if (lastSq > dragVelocityThreshold && speedSq > dragVelocityThreshold) {
        const float cosine =
            engine::Vec2::Dot(velocity, lastVelocity) / (velocity.Length() * lastVelocity.Length());
        // Rounding can put the cosine a hair past 1: acos is then not a
        // number and the sample changes nothing.
        const float angle = std::acos(cosine);
        const float cross = engine::Vec2::Cross(lastVelocity, velocity);
        const float sign = std::fabs(cross) < kCrossEpsilon ? 0.0f : (cross > 0 ? 1.0f : -1.0f);
        const float turn = angle * sign;
        if (!std::isnan(turn)) {
            if (std::fabs(turn) > kGestureResetAngle)
                gestureTheta = 0;  // a sharp change of direction starts over
            else
                gestureTheta += turn;
        }
    }
    // Only fast samples are remembered, so after a slow stretch the next fast one is measured
    // against the last fast one.
    if (speedSq > dragVelocityThreshold) lastVelocity = velocity;
    // A positive sum is a counter-clockwise circle, hence `false`. The reset afterwards makes the
    // next turn need a whole new circle.
    if (gestureTheta > kTwoPi) {
        OnRotateGesture(false);
        ResetGesture();
    } else if (gestureTheta < -kTwoPi) {
        OnRotateGesture(true);
        ResetGesture();
    }
}

// ---------------------------------------------------------------- placement

engine::Vec2 Gizmo::RelativePosition() const {
    return transform().localPosition();
}

void Gizmo::SetRelativePosition(engine::Vec2 position) {
    transform().SetLocalPosition(position);
}

engine::Vec2 Gizmo::Up() const {
    // Normalized so that the gizmo's scale does not change the length.
    return transform().TransformDirection({0, 1}).Normalized();
}

// Finds how far the gizmo's centre may move from the frame's centre. At angle 0, a frame 1000 wide
// and a gizmo 200 wide leave 400 to each side. The result depends on `Size` and the rotation, so
// it goes stale when either changes.
void Gizmo::CalculateDragBounds() {
    const engine::Rect frame =
        GizmoManager != nullptr ? GizmoManager->GizmoBoundsRect : engine::Rect{};
    const float theta = transform().localRotation() * engine::kDeg2Rad;
    const engine::Vec2 footprint = NumberHelper::RotateVector(Size, theta);
    dragBounds.center = frame.Center();
    dragBounds.extents = {(frame.width - footprint.x) / 2, (frame.height - footprint.y) / 2};
}

void Gizmo::ConstrainToBounds() {
    // A gizmo wider than the frame keeps to the frame's centre line.
    const engine::Vec2 e{std::max(dragBounds.extents.x, 0.0f),
                         std::max(dragBounds.extents.y, 0.0f)};
    const engine::Vec2 c = dragBounds.center;
    const engine::Vec2 p = RelativePosition();
    // The extents were raised to at least 0, which keeps each lower limit at or below its upper
    // one, as std::clamp requires.
    const engine::Vec2 inside{std::clamp(p.x, c.x - e.x, c.x + e.x),
                              std::clamp(p.y, c.y - e.y, c.y + e.y)};
    if (inside.x != p.x || inside.y != p.y) SetRelativePosition(inside);
}

// ---------------------------------------------------------------- dragging

bool Gizmo::LiesOnFloor() const {
    return GizmoManager != nullptr && GizmoManager->GizmoFloor != nullptr &&
           transform().parent() == GizmoManager->GizmoFloor;
}

int32_t Gizmo::DragPriority() const {
    return LiesOnFloor() ? DragLayer::GizmoFloor : DragLayer::Gizmo;
}

engine::Vec2 Gizmo::DragPosition() const {
    return transform().position();
}

void Gizmo::SetDragPosition(engine::Vec2 position) {
    transform().SetPosition(position);
}

void Gizmo::OnDragStart(engine::Vec2 /*position*/) {
    if (GizmoManager != nullptr) GizmoManager->OnDragStart(*this);
    CalculateDragBounds();
    ResetGesture();
    if (Game != nullptr) Game->EventManager->onUniverseDragStarted.Raise();
}

void Gizmo::OnDrag(engine::Vec2 dragVelocity) {
    // Goes first: a completed circle can turn the gizmo and replace the bounds that the clamp then
    // applies.
    TrackRotateGesture(dragVelocity);
    ConstrainToBounds();
    // Raised at every drag step below the threshold, not just on crossing it, so listeners must
    // cope with repeats.
    if (Game != nullptr && RelativePosition().y < kLowerDragThreshold)
        Game->EventManager->onUniverseLowerDragThresholdReached.Raise();
}

void Gizmo::OnDrop(engine::Vec2 /*dropVelocity*/) {
    if (GizmoManager != nullptr) GizmoManager->OnDrop();
    ConstrainToBounds();
    ResetGesture();
    if (Game != nullptr) Game->EventManager->onUniverseDragEnded.Raise();
}

}  // namespace game
