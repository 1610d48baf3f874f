#pragma once
// One round body of the universe: an instance of one object kind. It keeps
// moving, bounces off the walls for Energy, glues to objects of its kind and
// merges with them into the next kind, and can be picked up and thrown.
//
// Two sets of units meet here: universe units (local coordinates of the merge
// root, origin at its centre) for positions, sizes and drag bounds; world
// units (the physics world's) for velocities, forces and the drag position.
// UniverseManager::CanvasScale is world units per universe unit.

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"
#include "game/config/config_records.h"
#include "game/core/game_layer.h"
#include "game/economy/energy_breakdown.h"
#include "game/universe/i_draggable.h"
#include "game/util/state_machine.h"

namespace engine {
class CircleCollider;
class DistanceJoint;
class Rigidbody;
class Sprite;
}  // namespace engine

namespace game {

class Game;
class MergeableObjectManager;
class UniverseManager;

#define MV_MERGEABLE_OBJECT_STATES(X) \
    X(Normal, 0)                      \
    X(Forming, 1)                     \
    X(Merging, 2)                     \
    /* Never entered. */              \
    X(Releasing, 3)
MV_DESCRIBED_ENUM(MergeableObjectState, int32_t, MV_MERGEABLE_OBJECT_STATES);

class MergeableObject : public StateMachine<MergeableObjectState>, public IDraggable {
public:
    /// The objects glued together: one list shared by every member. A lone
    /// object's list holds only itself. Members leave it when they are removed.
    using ObjectGroup = std::vector<MergeableObject*>;

    /// What the renderer draws for the skin (on the child `SkinImage`).
    struct SkinValues {
        std::string spriteName;
        const engine::Sprite* sprite = nullptr;  ///< null when the name is not registered
        engine::Color color;
        SpriteSortingLayer sortingLayer = SpriteSortingLayer::ObjectSprites;
    };

    /// What the renderer draws for the trail (on the child `TrailObject`).
    struct TrailValues {
        bool emitting = false;
        /// How long a point of the trail lives, seconds.
        float time = 0;
        /// World units.
        float startWidth = 0;
        float endWidth = 0;
        engine::Color startColor;
    };

    /// The latest Energy popup.
    struct EnergyText {
        double amount = 0;
        /// The amount in letter-suffix form.
        std::string text;
        /// Under the doodad root.
        engine::Vec2 localPosition;
        float scale = 0;
        bool shown = false;
    };

    /// An axis-aligned box by centre and half size, universe units.
    struct Bounds {
        engine::Vec2 center;
        engine::Vec2 extents;
    };

    static constexpr float minMergeScale = 0.7f;
    static constexpr float maxMergeScale = 1.3f;
    static constexpr float maxTrailLifetime = 0.4f;
    static constexpr float minTrailLifetime = 0.2f;
    static constexpr float minEmitterLifetimeThreshold = 0.22f;
    /// Seconds of game time a new object forms before it moves.
    static constexpr float kFormingTime = 0.5f;
    /// Seconds of game time between two wall productions.
    static constexpr float kEnergyCooldown = 0.4f;
    /// Local y below which a held object asks for the lower drag area.
    static constexpr float kLowerDragThreshold = -364.0f;

    // Set by the manager before Initialize.
    game::Game* Game = nullptr;
    game::MergeableObjectManager* MergeableObjectManager = nullptr;
    game::UniverseManager* UniverseManager = nullptr;
    /// The kind; fixed for the object's life.
    ObjectConfig Config;

    // Parts of the template.
    /// The skin's transform; its own scale pulses while merging.
    engine::Transform* SkinImage = nullptr;
    /// The trail's object.
    engine::GameObject* TrailObject = nullptr;
    engine::CircleCollider* circleCollider = nullptr;
    /// Trigger-only circle of the template; code never changes it.
    engine::CircleCollider* triggerCollider = nullptr;
    engine::Rigidbody* Body = nullptr;

    SkinValues Skin;
    TrailValues Trail;

    std::shared_ptr<ObjectGroup> GroupedObjects;
    /// The newest partner this object's distance joints tie it to.
    engine::Ref<MergeableObject> AttachedObject;
    /// The partner sought while auto-merging.
    engine::Ref<MergeableObject> SeekTarget;
    bool Verbose = false;
    /// The position last written to the save, universe units.
    engine::Vec2 SavedRelativePosition;
    /// Speed factor of speed pads (multiply, divide) and dead zones (minus one, plus one).
    float LocalSpeedModifier = 1;
    /// Speed factor of acceleration fields (0 inside, 1 outside).
    float LocalSpeedMultiplier = 1;
    int32_t InstanceId = 0;

    /// Length of the merge pulse, game seconds (a template value).
    float mergeTime = 1.0f;
    /// Smallest displayed diameter, universe units.
    double minSize = 5;
    /// Game time from which the next wall bounce pays.
    float energyProductionReadyAt = 0;
    Bounds dragBounds;
    engine::Ref<MergeableObject> collidedWithObject;
    /// Energy of the latest production.
    double energyPerBounce = 0;
    EnergyText energyFadingText;
    /// Current pulse factor of the skin while merging.
    float mergeScale = 1;
    bool isAutoMerging = false;
    float currentTrailLifetime = 0;
    float targetTrailLifetime = 0;
    /// Forces the trail on (all objects during a zoom).
    bool AlwaysEmitTrail = false;
    /// Cap of drag and throw speed, in multiples of the base speed.
    float maxRelativeDragVelocity = 5;

    MergeableObject();
    ~MergeableObject() override;

    // ------------------------------------------------------------ derived values

    /// `Config.Width` / `AbsoluteScale`, universe units.
    float RelativeWidth() const;
    /// The larger of RelativeWidth and minSize.
    float MinRelativeWidth() const;
    /// CanvasScale x Config.Speed / AbsoluteScale, world units per second.
    float RelativeBaseSpeed() const;
    /// Config.Mass / Mass of the best kind unlocked so far.
    float RelativeMass() const;
    /// The speed below which the object is sped up, world units per second.
    float MinimumSpeed() const;
    /// Local position in the merge root (universe units).
    engine::Vec2 RelativePosition() const;
    void SetRelativePosition(engine::Vec2 position);
    /// The kind it merges into is unlocked, and the state is Normal.
    bool IsMergeable() const;
    /// Tiny objects always seek partners; with the auto-merge power, every
    /// kind below the best one.
    bool ShouldAutoMerge() const;

    // ------------------------------------------------------------ IDraggable

    int32_t DragPriority() const override;
    engine::Vec2 DragPosition() const override;
    void SetDragPosition(engine::Vec2 position) override;
    bool IsDraggable() const override { return State() == MergeableObjectState::Normal; }
    bool IsBeingDragged() const override { return isBeingDragged; }
    void SetIsBeingDragged(bool value) override { isBeingDragged = value; }
    engine::Vec2 DragStartPosition() const override { return dragStartPosition; }
    void SetDragStartPosition(engine::Vec2 position) override { dragStartPosition = position; }
    engine::Vec2 DragPositionOffset() const override { return {0, 40}; }
    void OnDragStart(engine::Vec2 position) override;
    void OnDrag(engine::Vec2 dragVelocity) override;
    void OnDrop(engine::Vec2 dropVelocity) override;

    /// The held object's text: its name, then its size in a smaller grey line.
    std::string DragInfoText() const;

    // ------------------------------------------------------------ operations

    /// After the manager has set the references and Config.
    void Initialize();
    void SetSpriteScale(float scale);
    /// New size and mass for the current scale; the position is multiplied by
    /// `scaleRatioDelta` (the old relative scale over the new one).
    void UpdateScale(float scaleRatioDelta);
    void RandomizeNewVelocity();
    void RandomizeDirection();
    /// Keeps the speed, replaces the direction.
    void SetVelocityDirection(engine::Vec2 direction);
    void RandomizeRotation();
    void RandomizePositionWithinUniverse();
    /// Copies the position for the save every 120 frames, or now with `force`.
    void UpdateSaveLocation(bool force);
    void MaintainMinimumVelocity();
    /// Advances the trail's smoothing once and returns its lifetime.
    float TrailLifetime();
    void UpdateTrail();
    void CheckForAutoMerge();

    void GlueTo(MergeableObject& other);
    /// Leaves the group: every joint between this object and a member goes.
    void Unglue();
    void BeginMergingGroup();
    void MergeGroup();
    /// A new object of the merged kind at `position` (world), paid with a Merge Coin.
    MergeableObject* CreateMergedObject(engine::Vec2 position);
    /// World position: the members' positions over the group's size.
    engine::Vec2 GetGroupCenter() const;
    engine::Vec2 GetGroupVelocity() const;
    void RemoveGroupedObjects();
    void Remove();
    void ConstrainToBounds();
    /// Velocity `v` with its length capped at RelativeBaseSpeed x `cap`.
    void SetDragVelocity(engine::Vec2 v, float cap);

    // ------------------------------------------------------------ energy

    /// A wall's entry point: produces (multiplier 1) when allowed and starts
    /// the cooldown. Returns whether it was allowed.
    bool AttemptEnergyProduction();
    bool CanProduceEnergy() const;
    /// Produces `multiplier` bounces' worth of Energy, whatever the state,
    /// counted to `source` in the Energy breakdown. `byPower`: only a running
    /// power let it pay (the bounce cooldown had not run out).
    void ProduceEnergy(double multiplier, EnergySource source, bool byPower = false);
    /// The same, counted as a bounce of this object's kind.
    void ProduceEnergy(double multiplier) {
        ProduceEnergy(multiplier, EnergySource::Bounce(Config.Id));
    }
    /// The next wall bounce pays at once.
    void ResetEnergyProductionCooldown() { energyProductionReadyAt = 0; }
    double GetEnergyProducedPerBounce() const;

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

protected:
    void EnterState() override;
    void ExitState() override;

private:
    void ResetGroupedObjects();
    void OnMergeCollision(MergeableObject& other);
    /// Two of this kind would merge, but the kind they make is still locked.
    bool WaitsForNextKind() const;
    /// Held now, or thrown a moment ago.
    bool HandledByPlayer() const;
    /// The skin's colour animations (stopped together).
    engine::TweenTarget SkinTarget() const { return engine::TweenTarget(&Skin, *this); }
    void StopColorAnimations();
    void StartColorFade(engine::Color from, engine::Color to, float duration, engine::Ease ease);
    void SetLayer(GameLayer layer);
    /// Removes this object's joint to `partner` (any joint when null); false if none.
    bool RemoveJointTo(const MergeableObject* partner);
    float SpeedOf() const;

    bool isBeingDragged = false;
    /// Real time of the last drop; a throw counts as the player's for kThrowMemory.
    double droppedAt_ = -1e9;
    static constexpr double kThrowMemory = 3;
    engine::Vec2 dragStartPosition;
};

}  // namespace game
