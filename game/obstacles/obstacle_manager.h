#pragma once
// The obstacle set of the current run. Each run (from one prestige to the
// next) has one set; the player's obstacle number picks it from the list of
// templates, cycling, and moves on by one at every prestige.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/core/base_manager.h"

namespace game {

class ObstacleSet;

class ObstacleManager : public BaseManager {
public:
    /// Builds one obstacle set under `parent` and returns its root component
    /// (a template's factory, set with the scene).
    using ObstacleSetTemplate = std::function<ObstacleSet&(engine::Transform& parent)>;

    /// Parent of the loaded set, in universe units at the universe's centre.
    /// The zoom fades its sprites; the prestige sequence may animate its scale.
    engine::Transform* ObstacleRoot = nullptr;
    /// The sets in the order runs meet them; set n uses template n modulo
    /// their number.
    std::vector<ObstacleSetTemplate> ObstacleSetTemplates;

    /// The player's obstacle number (saved with the player).
    int32_t CurrentObstacleId() const;
    void SetCurrentObstacleId(int32_t value);
    /// The template index of obstacle number `obstacleId`: never negative,
    /// -1 when there are no templates.
    int32_t TemplateIndexOf(int32_t obstacleId) const;
    /// The loaded set, or null.
    ObstacleSet* CurrentObstacleSet() const { return currentObstacleSet.Get(); }

    /// Places the current set; called on every resume, works on the first.
    void Initialize();
    /// Whether `point` (world units) lies inside or on a collider of the
    /// loaded set, as the set stands now; false when no set is loaded.
    bool ObstacleColliderContainsPoint(engine::Vec2 point) const;
    /// The next run's set replaces this one; the obstacle number rises by one.
    void ResetAfterPrestige();

    // For testing: no game flow uses these.
    /// Loads the current set when none is loaded, else advances to the next.
    void ToggleNextObstacle();
    /// Replaces the current set by set 0 (the obstacle number stays).
    void ClearObstacles();

protected:
    void ColdBoot() override;

private:
    void LoadObstacle(int32_t obstacleId);
    void DestroyCurrentSet();
    /// Every set under the root goes.
    void ClearRoot();
    static void Retire(engine::GameObject& set);
    void Advance();

    engine::Ref<ObstacleSet> currentObstacleSet;
};

}  // namespace game
