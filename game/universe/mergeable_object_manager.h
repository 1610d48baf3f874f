#pragma once
// Owns every mergeable object of the universe: creates them (bought, merged,
// restored), answers questions about them, draws the merge indicator lines
// while one is held, gives the save their kinds and positions, and removes
// them all at prestige. Holds the two global switches powers use on objects.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace engine {
class Sprite;
}

namespace game {

struct ObjectConfig;
class MergeableObject;

class MergeableObjectManager : public BaseManager {
public:
    /// Builds a new object from the object template under `parent` and
    /// returns its component (the template's factory, set with the scene).
    using ObjectFactory = std::function<MergeableObject&(engine::Transform& parent)>;

    /// The lines from a held object to its merge partners, for the renderer:
    /// pairs of points (partner, then the held object), one spoke per partner.
    struct IndicatorLines {
        bool visible = false;
        std::vector<engine::Vec2> points;  ///< world units
        engine::Color startColor;
        engine::Color endColor;
        float startWidth = 0;
        float endWidth = 0;
    };

    /// Strength of the pull of a held object on its partners.
    static constexpr float kIndicatorPull = 10000000.0f;
    /// Random placements tried before one inside an obstacle is accepted.
    static constexpr int kPlacementTries = 500;

    /// Parent of every object; its rectangle is `mergeRootRect`.
    engine::Transform* MergeRoot = nullptr;
    ObjectFactory ObjectTemplate;
    int32_t SmashMode = 0;
    IndicatorLines MergeIndicatorLines;
    /// Set while the auto-merge power runs.
    bool AutoMergeEnabled = false;
    /// Multiplies every object's minimum speed (the speed power).
    float GlobalSpeedModifier = 1;
    int32_t NextInstanceId = 0;
    /// Every object, in creation order.
    std::vector<MergeableObject*> AllObjects;
    /// The most recent creation effect (the tutorial moves it).
    static engine::Ref<engine::GameObject> CreateEffect;
    /// The merge root's rectangle in its own units, centred on the origin
    /// (set with the scene).
    engine::Rect mergeRootRect;

    /// Every resume (the game's manager order); the cold boot subscribes.
    void Initialize();

    /// A new object of kind `id` under the merge root, state Normal where the
    /// template leaves it; null (and an error line) for an unknown kind.
    MergeableObject* CreateMergeableObject(int32_t id);
    /// An object bought or zapped into being: placed at random, forming.
    MergeableObject* CreateNewMergeableObject(const ObjectConfig& config);
    /// A random point of the upper universe outside the obstacles, universe units.
    engine::Vec2 GetRandomPointNotInsideOfObstacle() const;
    const engine::Sprite* GetSpriteResource(const std::string& spriteName) const;
    /// The config of the best kind unlocked so far.
    const ObjectConfig& GetHighestObjectUnlockedConfig() const;
    /// The config of kind `id`, or null.
    const ObjectConfig* GetObjectConfig(int32_t id) const;
    int32_t HighestCurrentObjectIdUnlocked() const;
    std::vector<MergeableObject*> GetMergeableObjectsInUniverse(int32_t id) const;
    /// The first object of the seeker's kind outside its group that seeks no
    /// one, or seeks a member of the seeker's group; null if there is none.
    MergeableObject* GetUnpairedObjectToSeek(const MergeableObject& seeker) const;
    MergeableObject* GetNearestObjectToPosition(engine::Vec2 position) const;
    MergeableObject* GetObjectByInstanceId(int32_t instanceId) const;
    /// -1 when the universe is empty.
    int32_t GetLowestIdInUniverse() const;
    /// How many objects of kind `toId` there would be if everything below it
    /// merged as far as it can.
    int32_t GetFinalObjectCount(int32_t toId) const;
    /// After a zap of `config`'s kind: new objects until that kind makes up
    /// whole merge groups.
    void AddMissingObjectsAfterZap(const ObjectConfig& config);
    /// Objects whose kind is not the best one unlocked.
    int32_t GetPotentialAutoMergeObjectCount() const;
    /// Lines from `origin` to every mergeable object of its kind, and their pull.
    void UpdateMergeIndicatorLines(const MergeableObject& origin);
    void ShowMergeIndicatorLines(bool visible) { MergeIndicatorLines.visible = visible; }
    void MoveAllObjectsTowardsPoint(engine::Vec2 point);
    void SetTrailEmmiter(bool isEmitting);
    /// Snapshot for the save: kind and saved position of every object.
    std::vector<MergeableObjectStateData> GetMergeableObjectStateData() const;
    /// Object count per kind, keyed by the id's decimal text.
    std::map<std::string, int32_t> GetStateSummaryData() const;
    void RemoveMergeableObject(MergeableObject& object);
    void RemoveAllMergeableObjects();
    void ResetAfterPrestige() { RemoveAllMergeableObjects(); }

    void OnObjectsMerged() {}
    void OnObjectUnlocked();

protected:
    void ColdBoot() override;
};

}  // namespace game
