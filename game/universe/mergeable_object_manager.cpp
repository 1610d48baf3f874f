/*
 * Treats AllObjects as the record of which objects exist, and builds, searches and counts from it.
 * A new object passes through CreateMergeableObject, which looks up its config, fills in its links
 * and appends it; CreateNewMergeableObject adds random placement, the forming state, an effect and
 * the statistics. Lookups scan the list in creation order, so the earliest object wins where
 * several fit equally. MergeRoot, ObjectTemplate and the config list have to be in place before
 * anything can be created.
 */
#include "game/universe/mergeable_object_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/art/asset_manager.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/numbers/number_helper.h"
#include "game/obstacles/obstacle_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/universe_effects.h"
#include "game/universe/universe_manager.h"
#include "game/util/helpers.h"

namespace game {
namespace {

// How long the creation effect object stays, real seconds.
constexpr float kCreateEffectLifetime = 1.5f;

// The Ref is a by-value parameter, so the coroutine holds its own copy while it waits. The wait
// runs on real time, so the game's time scale does not stretch it. If the object is already gone
// when the wait ends, Get gives null and nothing happens.
engine::Routine DestroyAfter(engine::Ref<engine::GameObject> object, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (engine::GameObject* o = object.Get()) o->scene().Destroy(*o);
}

}  // namespace

engine::Ref<engine::GameObject> MergeableObjectManager::CreateEffect;

void MergeableObjectManager::Initialize() {
    BaseManager::Resume();
}

// Subscriptions belong here and not in Initialize, which runs at every resume and would subscribe
// the handlers again each time.
void MergeableObjectManager::ColdBoot() {
    game->EventManager->onObjectsMerged.Subscribe(this, &MergeableObjectManager::OnObjectsMerged);
    game->EventManager->onObjectUnlocked.Subscribe(this, &MergeableObjectManager::OnObjectUnlocked);
}

// An id is used directly as the row index, so with 10 rows the ids 0 to 9 are valid. The pointer
// leads into the config list itself and must not be kept across a change of that list.
const ObjectConfig* MergeableObjectManager::GetObjectConfig(int32_t id) const {
    const auto& list = game->Config->ObjectConfigList;
    if (id < 0 || static_cast<size_t>(id) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(id)];
}

int32_t MergeableObjectManager::HighestCurrentObjectIdUnlocked() const {
    return game->PlayerData->HighestCurrentObjectIdUnlocked;
}

const ObjectConfig& MergeableObjectManager::GetHighestObjectUnlockedConfig() const {
    if (const ObjectConfig* c = GetObjectConfig(HighestCurrentObjectIdUnlocked())) return *c;
    // Nothing to read before a configuration arrives: an empty row.
    static const ObjectConfig kNone;
    return kNone;
}

// The one error line covers three causes: an unknown id, an unset template and an unset merge
// root.
MergeableObject* MergeableObjectManager::CreateMergeableObject(int32_t id) {
    const ObjectConfig* config = GetObjectConfig(id);
    if (config == nullptr || !ObjectTemplate || MergeRoot == nullptr) {
        engine::Log::Error("Cannot create an object of unknown kind " + std::to_string(id));
        return nullptr;
    }
    MergeableObject& object = ObjectTemplate(*MergeRoot);
    object.Game = game;
    object.MergeableObjectManager = this;
    object.UniverseManager = game->UniverseManager;
    object.Config = *config;
    // Initialize can rely on the links and Config set above, but runs before the object has its
    // InstanceId and before it is in AllObjects, so a lookup made from there would not find it.
    object.Initialize();
    object.InstanceId = NextInstanceId++;
    object.RandomizeRotation();
    AllObjects.push_back(&object);
    return &object;
}

MergeableObject* MergeableObjectManager::CreateNewMergeableObject(const ObjectConfig& config) {
    // Only the id of the passed config is used; the object copies its row from the config list.
    MergeableObject* object = CreateMergeableObject(config.Id);
    if (object == nullptr) return nullptr;
    object->RandomizePositionWithinUniverse();
    object->SetState(MergeableObjectState::Forming);

    UniverseManager& universe = *game->UniverseManager;
    engine::Scene& scene = gameObject().scene();
    engine::GameObject& effect = scene.CreateObject("CreateEffect", universe.DoodadRoot);
    effect.transform().SetPosition(object->transform().position());
    // The static Ref follows the newest effect only. Older effects are still destroyed on time,
    // because each routine holds its own Ref.
    CreateEffect = &effect;
    StartRoutine(DestroyAfter(&effect, kCreateEffectLifetime));
    universe.Effects->ShowCreateEffect(effect, *object);

    game->EventManager->onObjectCreated.Raise();
    game->PlayerData->Stats.ObjectsCreated += 1;
    return object;
}

// Points are drawn in the merge root's units and converted to world units just for the obstacle
// test. For a centred rectangle of 1000 by 800, x is drawn from -500 to 500 and y from 0 to 400;
// the factor 0.9 then keeps the point within 450 sideways and 360 up, away from the edges. If
// every try hits an obstacle, the last point is returned anyway.
engine::Vec2 MergeableObjectManager::GetRandomPointNotInsideOfObstacle() const {
    const engine::Rect& r = mergeRootRect;
    engine::Vec2 point;
    for (int i = 0; i < kPlacementTries; ++i) {
        float x = engine::Random::Range(r.xMin(), r.xMin() + r.width);
        float y = engine::Random::Range(0.0f, r.height + r.yMin());
        point = engine::Vec2{x, y} * 0.9f;
        engine::Vec2 world = MergeRoot != nullptr ? MergeRoot->TransformPoint(point) : point;
        if (game->ObstacleManager == nullptr ||
            !game->ObstacleManager->ObstacleColliderContainsPoint(world))
            break;
    }
    return point;
}

const engine::Sprite* MergeableObjectManager::GetSpriteResource(
    const std::string& spriteName) const {
    return game->AssetManager->LoadSprite(spriteName);
}

std::vector<MergeableObject*> MergeableObjectManager::GetMergeableObjectsInUniverse(
    int32_t id) const {
    std::vector<MergeableObject*> result;
    for (MergeableObject* o : AllObjects)
        if (o->Config.Id == id) result.push_back(o);
    return result;
}

// The seeker has no test of its own here: it is skipped through inGroup, so its group must exist
// and contain it.
MergeableObject* MergeableObjectManager::GetUnpairedObjectToSeek(
    const MergeableObject& seeker) const {
    const auto& group = *seeker.GroupedObjects;
    auto inGroup = [&group](const MergeableObject* o) {
        return std::find(group.begin(), group.end(), o) != group.end();
    };
    for (MergeableObject* o : AllObjects) {
        if (o->Config.Id != seeker.Config.Id || inGroup(o)) continue;
        // An object already on its way to a member of the seeker's group is
        // still free for the seeker. A glued member lets go of its partner on
        // every update; were that partner taken, no member would ever turn
        // to it again, and a lone object at seeking speed cannot catch a
        // group running at its minimum speed.
        MergeableObject* target = o->SeekTarget.Get();
        // A target that is being destroyed counts as no target, so its seeker is free again at
        // once.
        if (target != nullptr && !target->IsDestroying() && !inGroup(target)) continue;
        return o;
    }
    return nullptr;
}

// Compares squared distances, which order the same way and need no square root. Gives null when
// there are no objects.
MergeableObject* MergeableObjectManager::GetNearestObjectToPosition(engine::Vec2 position) const {
    MergeableObject* nearest = nullptr;
    float best = 0;
    for (MergeableObject* o : AllObjects) {
        float d = (o->transform().position() - position).SqrLength();
        if (nearest == nullptr || d < best) {
            nearest = o;
            best = d;
        }
    }
    return nearest;
}

MergeableObject* MergeableObjectManager::GetObjectByInstanceId(int32_t instanceId) const {
    for (MergeableObject* o : AllObjects)
        if (o->InstanceId == instanceId) return o;
    return nullptr;
}

int32_t MergeableObjectManager::GetLowestIdInUniverse() const {
    int32_t lowest = -1;
    for (const MergeableObject* o : AllObjects)
        if (lowest < 0 || o->Config.Id < lowest) lowest = o->Config.Id;
    return lowest;
}

// Works upwards from the lowest kind present, carrying the merge results into the next kind. With
// a MergeCount of 3, seven objects of kind 0 and two of kind 1, kind 0 carries 7 / 3 = 2, so
// GetFinalObjectCount(1) gives 2 + 2 = 4. Leftovers stay behind, and the merges of `toId` itself
// are not applied. A kind without a config or with a MergeCount of 0 carries nothing.
int32_t MergeableObjectManager::GetFinalObjectCount(int32_t toId) const {
    int32_t lowest = GetLowestIdInUniverse();
    if (lowest < 0) return 0;
    int32_t carry = 0;
    int32_t count = 0;
    for (int32_t id = lowest; id <= toId; ++id) {
        count = carry;
        for (const MergeableObject* o : AllObjects)
            if (o->Config.Id == id) ++count;
        const ObjectConfig* config = GetObjectConfig(id);
        int32_t mergeCount = config != nullptr ? config->MergeCount : 0;
        carry = mergeCount > 0 ? count / mergeCount : 0;
    }
    return count;
}

// A count of 4 with a MergeCount of 3 leaves a remainder of 1, so two objects are added to reach
// 6. A count of 0 already divides evenly and adds none.
void MergeableObjectManager::AddMissingObjectsAfterZap(const ObjectConfig& config) {
    if (config.MergeCount <= 0) return;
    while (GetFinalObjectCount(config.Id) % config.MergeCount != 0) {
        // A failed creation leaves the count unchanged, so without this return the loop would
        // never end.
        if (CreateNewMergeableObject(config) == nullptr) return;
        engine::Audio::PlayCue("on-object-created");
    }
}

int32_t MergeableObjectManager::GetPotentialAutoMergeObjectCount() const {
    int32_t highest = HighestCurrentObjectIdUnlocked();
    int32_t count = 0;
    for (const MergeableObject* o : AllObjects)
        if (o->Config.Id != highest) ++count;
    return count;
}

// Rebuilds the points from scratch and applies the pull on each call. The force falls with the
// square of the distance: masses 2 and 3 at distance 100 give 2 * 3 * 10000000 / 10000 = 6000.
// Only the partners are pushed; the origin gets no counterforce here.
void MergeableObjectManager::UpdateMergeIndicatorLines(const MergeableObject& origin) {
    std::vector<engine::Vec2>& points = MergeIndicatorLines.points;
    points.clear();
    engine::Vec2 originWorld = origin.transform().position();
    engine::Vec2 originLocal = origin.RelativePosition();
    float originMass = origin.RelativeMass();
    for (MergeableObject* o : AllObjects) {
        if (o == &origin || o->Config.Id != origin.Config.Id || !o->IsMergeable()) continue;
        points.push_back(o->transform().position());
        points.push_back(originWorld);
        engine::Vec2 toward = originLocal - o->RelativePosition();
        float d2 = toward.SqrLength();
        if (d2 <= 0) continue;  // the centres coincide: no direction to pull in
        float force = o->RelativeMass() * originMass * kIndicatorPull / d2;
        o->Body->AddForce(toward.Normalized() * force);
    }
    MergeIndicatorLines.startColor = origin.Config.SpriteColor;
    MergeIndicatorLines.endColor = origin.Config.SpriteColor;
    MergeIndicatorLines.startWidth = origin.MinRelativeWidth() * 0.2f;
    MergeIndicatorLines.endWidth = origin.MinRelativeWidth() * 0.2f;
}

// `point` is in the merge root's units, like RelativePosition. The objects stay on the
// auto-merging layer afterwards, as nothing here puts it back.
void MergeableObjectManager::MoveAllObjectsTowardsPoint(engine::Vec2 point) {
    std::vector<MergeableObject*> objects = AllObjects;
    for (MergeableObject* o : objects) {
        Helpers::SetLayerRecursively(o->gameObject(), GameLayer::ObjectsAutoMerging);
        o->SetVelocityDirection((point - o->RelativePosition()).Normalized());
    }
}

void MergeableObjectManager::SetTrailEmmiter(bool isEmitting) {
    for (MergeableObject* o : AllObjects) o->AlwaysEmitTrail = isEmitting;
}

std::vector<MergeableObjectStateData> MergeableObjectManager::GetMergeableObjectStateData() const {
    std::vector<MergeableObjectStateData> data;
    data.reserve(AllObjects.size());
    for (const MergeableObject* o : AllObjects) {
        MergeableObjectStateData d;
        d.Id = o->Config.Id;
        // Saves SavedRelativePosition, not the live position, rounded to whole units.
        d.RelativePosition = NumberHelper::RoundToInt2(o->SavedRelativePosition);
        data.push_back(d);
    }
    return data;
}

// Kinds without objects get no entry. The keys sort as text, so "10" comes before "2".
std::map<std::string, int32_t> MergeableObjectManager::GetStateSummaryData() const {
    std::map<std::string, int32_t> summary;
    for (const MergeableObject* o : AllObjects) ++summary[std::to_string(o->Config.Id)];
    return summary;
}

// Only takes the object off the list, keeping the order of the rest; it does not destroy it. An
// object that is not listed changes nothing.
void MergeableObjectManager::RemoveMergeableObject(MergeableObject& object) {
    AllObjects.erase(std::remove(AllObjects.begin(), AllObjects.end(), &object), AllObjects.end());
}

void MergeableObjectManager::RemoveAllMergeableObjects() {
    // Loops over a copy, so the list may shrink while objects are being removed.
    std::vector<MergeableObject*> objects = AllObjects;
    for (MergeableObject* o : objects) o->Remove();
}

void MergeableObjectManager::OnObjectUnlocked() {
    // A copy again, so that merges started by the check may change AllObjects without breaking the
    // loop.
    std::vector<MergeableObject*> objects = AllObjects;
    for (MergeableObject* o : objects) o->CheckForAutoMerge();
}

}  // namespace game
