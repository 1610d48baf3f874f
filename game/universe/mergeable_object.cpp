/*
 * Runs one body through its life as a state machine. In Normal, Update keeps it moving and may
 * steer it to a partner; a collision with its own kind joins the two groups' shared member list
 * and adds a joint. Once the group is large enough, all its members enter Merging, and the first
 * whose time runs out creates the next kind and removes the group. Dragging first takes the object
 * out of its group and hands it back to physics on drop. The manager, Config and template parts
 * must be set before Initialize, since nearly every method reads them.
 */
#include "game/universe/mergeable_object.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/distance_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "game/art/asset_manager.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/energy_breakdown.h"
#include "game/economy/power_manager.h"
#include "game/numbers/double_extension.h"
#include "game/numbers/finite_amount.h"
#include "game/numbers/number_helper.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_store_manager.h"
#include "game/universe/drag_layer.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_effects.h"
#include "game/universe/universe_manager.h"
#include "game/util/helpers.h"

namespace game {
namespace {

constexpr engine::Color kEnergyFlashColor = engine::Color::FromBytes(255, 235, 4);
constexpr float kGlueFlashTime = 0.3f;
constexpr float kEnergyFlashTime = 0.7f;
constexpr float kMaxSpinDegrees = 360;
constexpr int kSaveLocationFrames = 120;
// Drag bounds keep a held object this far inside the universe, in total.
constexpr float kDragBoundsMargin = 15;
constexpr float kDragInfoSecondsPerLetter = 0.03f;

engine::Vec2 RandomDirection() {
    return engine::Random::insideUnitCircle().Normalized();
}

float RandomSpin() {
    return engine::Random::Range(-kMaxSpinDegrees, kMaxSpinDegrees);
}

}  // namespace

MergeableObject::MergeableObject() = default;

MergeableObject::~MergeableObject() = default;

// ---------------------------------------------------------------- derived values

float MergeableObject::RelativeWidth() const {
    return static_cast<float>(Config.Width / UniverseManager->AbsoluteScale);
}

float MergeableObject::MinRelativeWidth() const {
    return std::max(RelativeWidth(), static_cast<float>(minSize));
}

float MergeableObject::RelativeBaseSpeed() const {
    return UniverseManager->CanvasScale *
           static_cast<float>(Config.Speed / UniverseManager->AbsoluteScale);
}

float MergeableObject::RelativeMass() const {
    // The best unlocked kind has mass 1, and the others are fractions or multiples of it, so
    // masses shift when a better kind is unlocked.
    return static_cast<float>(Config.Mass /
                              MergeableObjectManager->GetHighestObjectUnlockedConfig().Mass);
}

float MergeableObject::MinimumSpeed() const {
    // Any factor of 0 makes the minimum 0, so inside an acceleration field MaintainMinimumVelocity
    // no longer speeds the object up.
    return MergeableObjectManager->GlobalSpeedModifier * LocalSpeedMultiplier *
           RelativeBaseSpeed() * LocalSpeedModifier;
}

engine::Vec2 MergeableObject::RelativePosition() const {
    return transform().localPosition();
}

void MergeableObject::SetRelativePosition(engine::Vec2 position) {
    transform().SetLocalPosition(position);
}

bool MergeableObject::IsMergeable() const {
    // A merged kind missing from the configuration cannot be made.
    return MergeableObjectManager->GetObjectConfig(Config.MergedId) != nullptr &&
           Config.MergedId <= MergeableObjectManager->HighestCurrentObjectIdUnlocked() &&
           State() == MergeableObjectState::Normal;
}

bool MergeableObject::ShouldAutoMerge() const {
    // Tests the raw width, because MinRelativeWidth never falls below minSize and would hide how
    // small the object really is.
    return RelativeWidth() < 5 ||
           (MergeableObjectManager->AutoMergeEnabled &&
            Config.Id < MergeableObjectManager->HighestCurrentObjectIdUnlocked());
}

int32_t MergeableObject::DragPriority() const {
    // Lower kinds win under the finger: where kinds 2 and 5 overlap, kind 2 has the higher
    // priority and is picked up.
    return DragLayer::Objects - Config.Id;
}

engine::Vec2 MergeableObject::DragPosition() const {
    return transform().position();
}

void MergeableObject::SetDragPosition(engine::Vec2 position) {
    transform().SetPosition(position);
}

float MergeableObject::SpeedOf() const {
    return Body->velocity().Length();
}

// ---------------------------------------------------------------- set-up

void MergeableObject::Initialize() {
    // The order matters further down: the velocity depends on the two local speed factors, so they
    // are reset before RandomizeNewVelocity.
    Skin.spriteName = Config.SpriteName;
    Skin.sprite = MergeableObjectManager->GetSpriteResource(Config.SpriteName);
    Skin.color = Config.SpriteColor;
    SetSpriteScale(1);

    Trail.emitting = false;
    const engine::Color c = Config.SpriteColor;
    // Moves each channel 30% of the way to 1, so 0.5 becomes 0.65.
    Trail.startColor = {c.r + (1 - c.r) * 0.3f, c.g + (1 - c.g) * 0.3f, c.b + (1 - c.b) * 0.3f,
                        c.a + (1 - c.a) * 0.3f};

    // The radius stays fixed at half a local unit; UpdateScale sizes the object through its
    // transform alone.
    circleCollider->SetRadius(0.5f);
    UpdateScale(1);
    LocalSpeedModifier = 1;
    LocalSpeedMultiplier = 1;
    RandomizeNewVelocity();
    ResetGroupedObjects();
}

void MergeableObject::ResetGroupedObjects() {
    // Starts a new list instead of clearing the old one, which other members may still share. The
    // list holds plain pointers and owns no objects, so each object has to take itself out before
    // it dies.
    GroupedObjects = std::make_shared<ObjectGroup>(ObjectGroup{this});
}

void MergeableObject::SetSpriteScale(float scale) {
    if (SkinImage == nullptr) return;
    float s = Config.SpriteScale * scale;
    SkinImage->SetLocalScale(engine::Vec2{s, s});
}

// Call it after AbsoluteScale has changed, because mass and width are computed afresh here. If
// that scale doubles, the ratio is 0.5 and an object at x = 200 moves to 100, keeping its place
// relative to the others.
void MergeableObject::UpdateScale(float scaleRatioDelta) {
    Body->SetMass(RelativeMass());
    float w = MinRelativeWidth();
    // Widths are in universe units, and CanvasScale turns them into the trail's world units. The
    // tail tapers to half the head.
    Trail.startWidth = UniverseManager->CanvasScale * w;
    Trail.endWidth = w * 0.5f * UniverseManager->CanvasScale;
    transform().SetLocalScale(engine::Vec2{w, w});
    SetRelativePosition(RelativePosition() * scaleRatioDelta);
}

void MergeableObject::RandomizeNewVelocity() {
    Body->SetVelocity(RandomDirection() * MinimumSpeed());
    Body->SetAngularVelocity(RandomSpin());
}

void MergeableObject::RandomizeDirection() {
    SetVelocityDirection(RandomDirection());
}

// The direction must have length 1, otherwise the speed changes with it. An object at rest stays
// at rest.
void MergeableObject::SetVelocityDirection(engine::Vec2 direction) {
    Body->SetVelocity(direction * SpeedOf());
}

void MergeableObject::RandomizeRotation() {
    transform().SetLocalRotation(engine::Random::Range(0.0f, 360.0f));
}

void MergeableObject::RandomizePositionWithinUniverse() {
    SetRelativePosition(MergeableObjectManager->GetRandomPointNotInsideOfObstacle());
}

void MergeableObject::UpdateSaveLocation(bool force) {
    // The frame count is global, so all objects in Normal copy their positions on the same frame
    // and the saved layout is consistent.
    if (force || engine::Time::frameCount() % kSaveLocationFrames == 0)
        SavedRelativePosition = RelativePosition();
}

void MergeableObject::SetLayer(GameLayer layer) {
    Helpers::SetLayerRecursively(gameObject(), layer);
}

// ---------------------------------------------------------------- per frame

void MergeableObject::Update() {
    switch (State()) {
        case MergeableObjectState::Normal:
            MaintainMinimumVelocity();
            UpdateTrail();
            UpdateSaveLocation(false);
            CheckForAutoMerge();
            break;
        case MergeableObjectState::Forming:
            // Leaving Forming runs ExitState, which is what sets the body moving.
            if (StateElapsedTime() > kFormingTime) SetState(MergeableObjectState::Normal);
            break;
        case MergeableObjectState::Merging: {
            float t = StateElapsedTime();
            // The sine plus 1 runs from 0 to 2, so the factor stays within 0.7 and 1.3. At t = 0
            // it is exactly 1, so the pulse starts without a jump.
            mergeScale = 0.7f + 0.3f * (std::sin(std::pow(t * engine::kPi, 1.85f)) + 1);
            SetSpriteScale(mergeScale);
            // The first member to pass mergeTime merges on behalf of the whole group.
            if (t > mergeTime) MergeGroup();
            break;
        }
        case MergeableObjectState::Releasing:
            break;
    }
}

void MergeableObject::MaintainMinimumVelocity() {
    engine::Vec2 v = Body->velocity();
    float speed = v.Length();
    // A body at rest has no direction to scale, and the division below would blow up, so it is
    // left alone.
    if (speed < 1e-5f) return;
    float minimum = MinimumSpeed();
    // Scales the vector and keeps its direction: speed 2 with a minimum of 5 is multiplied by 2.5.
    if (speed < minimum) Body->SetVelocity(v * (minimum / speed));
}

float MergeableObject::TrailLifetime() {
    // At base speed the target is 0.2 seconds, and from twice that speed it is capped at 0.4. The
    // emitter threshold of 0.22 therefore corresponds to a steady 1.1 times base speed.
    targetTrailLifetime = std::min(SpeedOf() / RelativeBaseSpeed() * 0.2f, maxTrailLifetime);
    // Uses the frame time as the share of the gap to close; the upper limit of 1 keeps a long
    // frame from overshooting the target.
    float f = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
    currentTrailLifetime += (targetTrailLifetime - currentTrailLifetime) * f;
    return currentTrailLifetime;
}

void MergeableObject::UpdateTrail() {
    bool lively = TrailLifetime() > minEmitterLifetimeThreshold;
    // A drag or a zoom shows the trail even when the object is too slow to earn one.
    Trail.emitting =
        lively || IsBeingDragged() || AlwaysEmitTrail || State() == MergeableObjectState::Forming;
    Trail.time = TrailLifetime();
}

void MergeableObject::CheckForAutoMerge() {
    bool should = ShouldAutoMerge();
    // The layer is changed only when the answer flips, not on every frame.
    if (!isAutoMerging && should) {
        SetLayer(GameLayer::ObjectsAutoMerging);
        isAutoMerging = true;
    } else if (isAutoMerging && !should) {
        SetLayer(GameLayer::Objects);
        isAutoMerging = false;
        return;
    }
    if (!isAutoMerging) return;

    // A partner that was removed this frame counts as none.
    if (SeekTarget && SeekTarget->IsDestroying()) SeekTarget.Reset();
    if (!SeekTarget) {
        // The pairing is written on both sides, so the two steer towards each other and neither
        // has to look for a partner of its own.
        if (MergeableObject* target = MergeableObjectManager->GetUnpairedObjectToSeek(*this)) {
            SeekTarget = target;
            target->SeekTarget = this;
        }
    }
    if (MergeableObject* target = SeekTarget.Get()) {
        const ObjectConfig& top = MergeableObjectManager->GetHighestObjectUnlockedConfig();
        // Half the best kind's scaled speed, deliberately without the canvas scale.
        float speed = static_cast<float>(top.Speed / UniverseManager->AbsoluteScale) * 0.5f;
        engine::Vec2 toward = (target->RelativePosition() - RelativePosition()).Normalized();
        // Replaces whatever MaintainMinimumVelocity set earlier in the same Update; the object
        // heads straight for its partner.
        Body->SetVelocity(toward * speed);
        // Once glued to anything the object stops seeking, and the joint takes over from the
        // steering.
        if (GroupedObjects->size() >= 2) SeekTarget.Reset();
        UpdateTrail();
        UpdateSaveLocation(false);
    }
}

// ---------------------------------------------------------------- states

void MergeableObject::EnterState() {
    switch (State()) {
        case MergeableObjectState::Forming:
            // While forming, the object neither moves nor collides. ExitState reverses the sleep,
            // layer, collider and sorting layer, so a change here needs its counterpart there.
            Body->Sleep();
            SetLayer(GameLayer::ObjectsForming);
            circleCollider->SetEnabled(false);
            Skin.sortingLayer = SpriteSortingLayer::ObjectSpritesForming;
            UpdateSaveLocation(true);
            // Set directly, because UpdateTrail runs only from the Normal branch of Update.
            Trail.emitting = true;
            Trail.time = maxTrailLifetime;
            engine::Audio::PlayCue("on-object-formed");
            break;
        case MergeableObjectState::Merging:
            // The periodic copy stops outside Normal, so the position is stored now.
            UpdateSaveLocation(true);
            break;
        default:
            break;
    }
}

void MergeableObject::ExitState() {
    // Only Forming changes anything that has to be undone on leaving.
    if (State() != MergeableObjectState::Forming) return;
    SetLayer(GameLayer::Objects);
    Body->WakeUp();
    Body->SetAngularVelocity(RandomSpin());
    RandomizeNewVelocity();
    circleCollider->SetEnabled(true);
    Skin.sortingLayer = SpriteSortingLayer::ObjectSprites;
}

// ---------------------------------------------------------------- glue and merge

void MergeableObject::OnCollisionEnter(const engine::Collision& collision) {
    MergeableObject* other = collision.gameObject().GetComponent<MergeableObject>();
    // Becomes null when the other body is not a mergeable object, such as a wall.
    collidedWithObject = other;
    if (other == nullptr) return;
    // Different lists mean different groups. Once one side's callback has glued the pair, both
    // share one list, so the other side's callback does not glue them again. Remove disables an
    // object, which keeps one on its way out from being glued.
    if (other->Config.Id == Config.Id && enabled() && other->enabled() &&
        other->GroupedObjects != GroupedObjects)
        OnMergeCollision(*other);
    if (IsBeingDragged())
        UniverseManager->Effects->Impact(RelativeMass() * other->RelativeMass() * SpeedOf(), 150,
                                         700, 800);
}

// The hint's wording is the locale table's; {name} is the locked kind.
constexpr const char* kLockedMergeHintId = "merge-locked-hint";
constexpr const char* kLockedMergeHintText = "Unlock {name} to merge these!";

void MergeableObject::OnMergeCollision(MergeableObject& other) {
    if (IsMergeable() && other.IsMergeable()) {
        GlueTo(other);
    } else if (WaitsForNextKind() && other.WaitsForNextKind() &&
               (HandledByPlayer() || other.HandledByPlayer())) {
        // Nothing would happen and the player would not know why.
        const ObjectConfig& next =
            Game->Config->ObjectConfigList[static_cast<size_t>(Config.MergedId)];
        std::string text = Helpers::Localize(kLockedMergeHintId, kLockedMergeHintText);
        // Only the first placeholder is filled in, and a text without it is shown as it is.
        if (const size_t at = text.find("{name}"); at != std::string::npos)
            text.replace(at, 6, next.Name());
        const engine::Vec2 between = (transform().position() + other.transform().position()) * 0.5f;
        UniverseManager->Effects->ShowLockedMergeHint(between + engine::Vec2{0, MinRelativeWidth()},
                                                      text);
    }
    // A kind that merges from no objects at all never merges.
    if (Config.MergeCount > 0 && static_cast<int32_t>(GroupedObjects->size()) >= Config.MergeCount)
        BeginMergingGroup();
}

// A true result also guarantees that MergedId is a valid index into ObjectConfigList;
// OnMergeCollision uses it there without a further check.
bool MergeableObject::WaitsForNextKind() const {
    if (State() != MergeableObjectState::Normal || Game == nullptr || Game->Config == nullptr)
        return false;
    const auto& kinds = Game->Config->ObjectConfigList;
    // The end of the chain waits for nothing.
    return Config.MergedId > Game->PlayerData->HighestCurrentObjectIdUnlocked &&
           Config.MergedId >= 0 && static_cast<size_t>(Config.MergedId) < kinds.size();
}

bool MergeableObject::HandledByPlayer() const {
    // Measured in real time, so changes to game time do not stretch it: a throw 2 seconds ago
    // counts, one 4 seconds ago does not. The far negative start value keeps objects that were
    // never dropped from counting.
    return IsBeingDragged() ||
           engine::Time::realtimeSinceStartupAsDouble() - droppedAt_ < kThrowMemory;
}

// The two groups must be different, because the loop appends to one list while walking the other;
// OnCollisionEnter checks this.
void MergeableObject::GlueTo(MergeableObject& other) {
    std::shared_ptr<ObjectGroup> joined = other.GroupedObjects;
    // Holds the old list alive while the loop points its members, this object included, at the
    // joined one. Without it the list could be freed in the middle of the walk.
    std::shared_ptr<ObjectGroup> mine = GroupedObjects;
    for (MergeableObject* member : *mine) {
        joined->push_back(member);
        member->GroupedObjects = joined;
    }

    AttachedObject = &other;
    // The joint sits on this object only, so a partner may be tied by a joint it does not hold
    // itself. That is why Unglue searches both sides.
    auto& joint = gameObject().AddComponent<engine::DistanceJoint>();
    joint.SetConnectedBody(other.Body);
    joint.SetAnchor({0, 0});
    joint.SetConnectedAnchor({0, 0});
    // Automatic set-up is turned off so that the anchors and distance given here stay in force.
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetAutoConfigureDistance(false);
    joint.SetMaxDistanceOnly(false);
    // Centres are held half a width apart: two objects 40 wide sit 20 apart and overlap.
    joint.SetDistance(MinRelativeWidth() * 0.5f);

    if (IsBeingDragged() || other.IsBeingDragged()) {
        UniverseManager->Effects->FlashScreen(Config.SpriteColor, kGlueFlashTime);
        Game->EventManager->onObjectsManuallyGlued.Raise();
        Game->PlayerData->Stats.ObjectsManuallyGlued += 1;
    }
    // The whole joined group flashes, not just the two that touched.
    for (MergeableObject* member : *joined)
        member->StartColorFade(engine::Color::White(), Config.SpriteColor, kGlueFlashTime,
                               engine::Ease::Linear);
    engine::Audio::PlayCue("on-glued");
}

bool MergeableObject::RemoveJointTo(const MergeableObject* partner) {
    for (const auto& c : gameObject().components()) {
        auto* joint = dynamic_cast<engine::DistanceJoint*>(c.get());
        // A joint already marked for destruction may still be listed. Skipping it lets the loops
        // in Unglue move on and finish.
        if (joint == nullptr || joint->IsDestroying()) continue;
        if (partner != nullptr && joint->connectedBody() != partner->Body) continue;
        // Off at once, so that later steps of this frame no longer hold it.
        joint->SetEnabled(false);
        gameObject().scene().Destroy(*joint);
        // Removes one joint per call; callers repeat until the result is false.
        return true;
    }
    return false;
}

void MergeableObject::Unglue() {
    // Every joint that ties this object to a member goes, whichever side holds
    // it, so the object leaves the group free.
    for (MergeableObject* member : *GroupedObjects) {
        if (member == this) continue;
        while (member->RemoveJointTo(this)) {
        }
        if (member->AttachedObject == this) member->AttachedObject.Reset();
        while (RemoveJointTo(member)) {
        }
    }
    AttachedObject.Reset();
    auto& list = *GroupedObjects;
    // The remaining members go on sharing this list. The erase comes before the reset, which drops
    // this object's hold on the list and could free it.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    ResetGroupedObjects();
}

void MergeableObject::BeginMergingGroup() {
    // At least 1, because Unglue gives a lone object a new list of one: with a count of 0 the loop
    // below would never end. With a count of 3, two joined pairs make 4 members, and the one at
    // the front is let go.
    int32_t count = std::max(Config.MergeCount, 1);
    while (static_cast<int32_t>(GroupedObjects->size()) > count) GroupedObjects->front()->Unglue();

    const ObjectConfig* merged = MergeableObjectManager->GetObjectConfig(Config.MergedId);
    engine::Color target = merged != nullptr ? merged->SpriteColor : Config.SpriteColor;
    ObjectGroup members = *GroupedObjects;
    for (MergeableObject* member : members) {
        // From here on a member cannot be picked up, glued or paid for a bounce, since each of
        // those asks for Normal.
        member->SetState(MergeableObjectState::Merging);
        // The fade lasts as long as the pulse, so members reach the next kind's colour just as
        // they are replaced.
        member->StartColorFade(Config.SpriteColor, target, member->mergeTime, engine::Ease::InQuad);
        if (member->IsBeingDragged()) UniverseManager->Effects->LightImpact();
    }
}

void MergeableObject::MergeGroup() {
    // Centre and velocity are read first, because RemoveGroupedObjects empties the group.
    engine::Vec2 center = GetGroupCenter();
    engine::Vec2 meanVelocity = GetGroupVelocity();
    MergeableObject* merged = CreateMergedObject(center);
    if (merged != nullptr) {
        // Comes after creation, which gives the new object a random direction. The group's mean
        // supplies only the direction; the speed is twice the new kind's base speed.
        merged->Body->SetVelocity(meanVelocity.Normalized() * merged->RelativeBaseSpeed() * 2);
        // At twice base speed the trail's target is 0.4, so starting from 0.2 instead of 0 brings
        // it over the emitter threshold much sooner.
        merged->currentTrailLifetime = minTrailLifetime;
    }
    RemoveGroupedObjects();
}

MergeableObject* MergeableObject::CreateMergedObject(engine::Vec2 position) {
    MergeableObject* merged = MergeableObjectManager->CreateMergeableObject(Config.MergedId);
    // No object means no coin, no statistics and no event.
    if (merged == nullptr) return nullptr;
    merged->transform().SetPosition(position);
    merged->RandomizeDirection();
    // A merge product skips the forming wait and can act at once.
    merged->SetState(MergeableObjectState::Normal);

    UniverseEffects& effects = *UniverseManager->Effects;
    engine::Vec2 at = merged->transform().position();
    effects.ShowMergeEffect(*merged);
    Game->SetMergeCoins(Game->MergeCoins() + 1);
    // Without a store record only the count for this kind is skipped; the overall statistics still
    // rise.
    if (StoreItemStateData* record = Game->ObjectStoreManager->GetStoreData(Config.MergedId))
        record->MergeCount += 1;
    Game->EventManager->onObjectsMerged.Raise();
    Game->PlayerData->Stats.ObjectsMerged += 1;
    effects.ShowMergeCoinText({0.93f * at.x, at.y});
    engine::Audio::PlayCue("on-merge");
    return merged;
}

engine::Vec2 MergeableObject::GetGroupCenter() const {
    engine::Vec2 sum;
    for (const MergeableObject* member : *GroupedObjects) sum += member->transform().position();
    // The size is never 0 here, since an object's list contains the object itself until it is
    // destroyed.
    return sum / static_cast<float>(GroupedObjects->size());
}

// A plain mean, not weighted by mass; members glued by collision are of one kind and so equally
// heavy. Velocities (4, 0) and (0, 2) give (2, 1).
engine::Vec2 MergeableObject::GetGroupVelocity() const {
    engine::Vec2 sum;
    for (const MergeableObject* member : *GroupedObjects) sum += member->Body->velocity();
    return sum / static_cast<float>(GroupedObjects->size());
}

void MergeableObject::RemoveGroupedObjects() {
    // Works on a copy, because each Remove erases from the shared list and would upset a loop over
    // it.
    ObjectGroup members = *GroupedObjects;
    for (MergeableObject* member : members) member->Remove();
}

void MergeableObject::Remove() {
    MergeableObjectManager->RemoveMergeableObject(*this);
    auto& list = *GroupedObjects;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    ResetGroupedObjects();
    // Disabled right away, so that a collision before the actual destruction does not glue it
    // again.
    SetEnabled(false);
    gameObject().scene().Destroy(gameObject());
}

void MergeableObject::OnDestroy() {
    // The colour fades hold a pointer to this object and must stop before it goes.
    StopColorAnimations();
    // Objects destroyed without Remove (the scene going away) still leave
    // their group and the manager's list.
    if (GroupedObjects) {
        auto& list = *GroupedObjects;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // After Remove this is the second call for the same object, so the manager has to accept one
    // it no longer lists.
    if (MergeableObjectManager != nullptr) MergeableObjectManager->RemoveMergeableObject(*this);
}

void MergeableObject::StopColorAnimations() {
    engine::Tweens::Kill(SkinTarget());
}

void MergeableObject::StartColorFade(engine::Color from, engine::Color to, float duration,
                                     engine::Ease ease) {
    // Two fades at once would both write Skin.color, so the newest replaces any other.
    StopColorAnimations();
    // Set before the tween is made, because its getter reads the starting colour from here.
    Skin.color = from;
    engine::Tweens::To<engine::Color>(
        SkinTarget(), [this] { return Skin.color; }, [this](engine::Color c) { Skin.color = c; },
        to, duration)
        .SetEase(ease);
}

// ---------------------------------------------------------------- dragging

void MergeableObject::OnDragStart(engine::Vec2 position) {
    // OnDrop reverses these three settings; keep the two in step.
    Body->SetKinematic(true);
    Body->SetUseFullKinematicContacts(true);
    Body->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
    MergeableObjectManager->ShowMergeIndicatorLines(true);
    MergeableObjectManager->UpdateMergeIndicatorLines(*this);
    const engine::Rect& root = MergeableObjectManager->mergeRootRect;
    engine::Vec2 scale = transform().localScale();
    // Above the floor, so that a held object is never hidden behind the open store.
    const float bottom = UniverseManager->FloorY(root.yMin());
    const float height = root.yMax() - bottom;
    // Half sizes leave room for the object and the margin: a root 800 wide and an object 40 wide
    // give 372.5, so the object's edge stops 7.5 short of the wall.
    dragBounds = {{0, bottom + height / 2},
                  {(root.width - scale.x - kDragBoundsMargin) / 2,
                   (height - scale.y - kDragBoundsMargin) / 2}};
    transform().SetPosition(transform().position() + DragPositionOffset());
    UniverseEffects& effects = *UniverseManager->Effects;
    effects.SetObjectDraggingMode(true);
    effects.TypeUpperRightText(DragInfoText(), kDragInfoSecondsPerLetter);
    // Leaving the group means the drag moves this object alone. It also gives it a list of its
    // own, so touching the old partners can glue it again.
    if (GroupedObjects->size() >= 2) {
        Unglue();
        engine::Audio::PlayCue("on-unglue");
    }
    effects.LightImpact();
    Game->EventManager->onUniverseDragStarted.Raise();
}

void MergeableObject::OnDrag(engine::Vec2 dragVelocity) {
    // Clamped first, so that the indicator lines start from where the object really ends up.
    ConstrainToBounds();
    SetDragVelocity(dragVelocity, maxRelativeDragVelocity);
    MergeableObjectManager->UpdateMergeIndicatorLines(*this);
    if (RelativePosition().y < kLowerDragThreshold)
        Game->EventManager->onUniverseLowerDragThresholdReached.Raise();
}

void MergeableObject::OnDrop(engine::Vec2 dropVelocity) {
    // Starts the period in which HandledByPlayer still counts a collision as the player's doing.
    droppedAt_ = engine::Time::realtimeSinceStartupAsDouble();
    Body->SetKinematic(false);
    Body->SetUseFullKinematicContacts(false);
    Body->SetCollisionDetection(engine::CollisionDetectionMode::Discrete);
    MergeableObjectManager->ShowMergeIndicatorLines(false);
    ConstrainToBounds();
    // A throw has the same limit as a drag: with a base speed of 30 and a cap of 5, at most 150.
    SetDragVelocity(dropVelocity, maxRelativeDragVelocity);
    UniverseManager->Effects->SetObjectDraggingMode(false);
    // Stored at once instead of waiting for the next periodic copy.
    SavedRelativePosition = RelativePosition();
    Game->EventManager->onUniverseDragEnded.Raise();
}

std::string MergeableObject::DragInfoText() const {
    return Config.Name() + "\n<size=36><color=#dfdfdf>" +
           NumberHelper::FormatDistance(Config.RealDiameter) + "</color></size>";
}

void MergeableObject::ConstrainToBounds() {
    engine::Vec2 p = RelativePosition();
    const Bounds& b = dragBounds;
    // Relies on the bounds set by OnDragStart. The extents must not be negative, since std::clamp
    // needs its lower limit to be no higher than the upper.
    engine::Vec2 clamped{std::clamp(p.x, b.center.x - b.extents.x, b.center.x + b.extents.x),
                         std::clamp(p.y, b.center.y - b.extents.y, b.center.y + b.extents.y)};
    if (clamped != p) SetRelativePosition(clamped);
}

void MergeableObject::SetDragVelocity(engine::Vec2 v, float cap) {
    Body->SetVelocity(engine::Vec2::ClampMagnitude(v, RelativeBaseSpeed() * cap));
}

// ---------------------------------------------------------------- energy

double MergeableObject::GetEnergyProducedPerBounce() const {
    return Config.IncomeValue * Game->GlobalIncomeMultiplier();
}

bool MergeableObject::CanProduceEnergy() const {
    if (State() != MergeableObjectState::Normal) return false;
    if (engine::Time::time() > energyProductionReadyAt) return true;
    const PowerManager& powers = *Game->PowerManager;
    // Either power lets a bounce pay before the cooldown has run out.
    return powers.IsPowerActive(PowerType::SpeedMultiply) ||
           powers.IsPowerActive(PowerType::IncomeMultiply);
}

bool MergeableObject::AttemptEnergyProduction() {
    bool allowed = CanProduceEnergy();
    if (allowed) {
        // Read before the cooldown restarts. With payment due at 10.0 and a bounce at 9.8 under a
        // power, byPower is true and the next payment is due at 10.2.
        const bool byPower = engine::Time::time() <= energyProductionReadyAt;
        ProduceEnergy(1, EnergySource::Bounce(Config.Id), byPower);
        energyProductionReadyAt = engine::Time::time() + kEnergyCooldown;
    }
    return allowed;
}

void MergeableObject::ProduceEnergy(double multiplier, EnergySource source, bool byPower) {
    double amount = GetEnergyProducedPerBounce() * multiplier;
    energyPerBounce = amount;
    const double before = Game->Energy();
    Game->SetEnergy(before + amount);
    if (Game->EnergyBreakdown != nullptr)
        Game->EnergyBreakdown->RecordBoosted(source, FiniteAmount(before + amount) - before,
                                             byPower);

    engine::Vec2 local = RelativePosition();
    float width = RelativeWidth();
    // Narrow objects get a smaller popup: a width of 0.4 gives 0.7, and anything from 1 up gives
    // 1.
    float s = width >= 0 ? 0.5f + 0.5f * std::min(width, 1.0f) : 0.5f;
    energyFadingText = {
        amount, DoubleExtension::ToLetterSuffix(amount), {0.93f * local.x + 20, local.y}, s, true};
    // The effect receives only the object, so the popup's values are filled in first.
    UniverseManager->Effects->ShowEnergyText(*this);

    StartColorFade(kEnergyFlashColor, Config.SpriteColor, kEnergyFlashTime, engine::Ease::Linear);
}

}  // namespace game
