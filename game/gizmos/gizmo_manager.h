#pragma once
// Placed gizmos and the gizmo shop. The manager makes gizmos by kind from one
// template per kind, keeps the placed ones in creation order, saves them,
// removes them at prestige, shows the placement frame and the rotation hint
// while one is held, and builds the shop's list items.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/config/config_records.h"
#include "game/gizmos/gizmo_type.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/horizontal_list_manager.h"

namespace game {

class Gizmo;
class GizmoListItem;

class GizmoManager : public HorizontalListManager {
public:
    /// Builds one gizmo of a kind under `parent` and returns it, awake (a
    /// template's factory, set with the scene).
    using GizmoTemplate = std::function<Gizmo&(engine::Transform& parent)>;
    /// Builds one shop item under `parent`.
    using ListItemTemplate = std::function<GizmoListItem&(engine::Transform& parent)>;
    /// Builds the appear effect under `parent` at local `position`.
    using EffectTemplate =
        std::function<engine::GameObject&(engine::Transform& parent, engine::Vec2 position)>;

    /// Found by the tutorial by this name.
    static constexpr const char* AppearEffectName = "GizmoAppearEffect";
    /// Gizmos appear this far from the centre (universe units, random between).
    static constexpr float kMinAppearDistance = 50;
    static constexpr float kMaxAppearDistance = 250;

    /// Parent of gizmos above the objects and of every projectile (universe units).
    engine::Transform* GizmoRoot = nullptr;
    /// Parent of gizmos lying under the objects (universe units).
    engine::Transform* GizmoFloor = nullptr;
    /// The frame shown while a gizmo is held; GizmoBoundsRect is its rectangle.
    engine::GameObject* GizmoBoundsImage = nullptr;
    /// The placement area in the gizmo parents' units: under the power
    /// button in the upper right corner, above the lower lists when open.
    engine::Rect GizmoBoundsRect{-500, -330, 1000, 930};
    /// The time-skip offer's screen flash colour.
    engine::Color TimeSkipFlashEffectColor{1, 1, 1, 1};
    EffectTemplate AppearEffectTemplate;
    /// Real seconds the appear effect lives before it is destroyed.
    float AppearEffectLifetime = 1.5f;
    /// Parent of the shop's items.
    engine::Transform* GizmoListRoot = nullptr;
    ListItemTemplate GizmoListItemTemplate;
    /// The shop item's own steps, set with the template. The manager calls
    /// the items through these so that it builds without the item's code;
    /// an empty step is skipped.
    struct ListItemSteps {
        /// After Game, GizmoManager and GizmoConfig are set.
        std::function<void(GizmoListItem&)> Initialize;
        std::function<void(GizmoListItem&)> UpdateConfigs;
        std::function<void(GizmoListItem&)> UpdateUI;
    };
    ListItemSteps GizmoListItemSteps;
    /// One template per kind that can be made.
    std::map<GizmoType, GizmoTemplate> GizmoTemplates;
    /// Placed gizmos in creation order.
    std::vector<Gizmo*> AllGizmos;
    std::vector<GizmoListItem*> GizmoListItems;

    /// A copy of the kind's template, not yet in the list; none (logged) for
    /// a kind without one.
    Gizmo* GetNewGizmo(GizmoType type);
    /// Whether GetNewGizmo can make the kind (it has a parent and a template).
    bool CanCreateGizmo(GizmoType type) const;
    /// A placed gizmo (the resume sequence); none for a kind without a template.
    Gizmo* CreateGizmo(GizmoType type);
    /// A bought gizmo: created, stamped with the trusted time, initialised, with its appear effect.
    Gizmo* CreateGizmoAndInitialize(GizmoType type);
    /// A live picture of a kind inside `imageRoot` (on the UI layer, never in the list).
    Gizmo* CreateDisplayOnlyGizmo(GizmoType gizmoType, engine::Transform& imageRoot);
    std::vector<Gizmo*> GetGizmosInUniverse(GizmoType type) const;
    /// The price of the next gizmo of a kind: Cost[min(count, length - 1)]; 0 without prices.
    int32_t GetGizmoCost(GizmoType type) const;
    /// Why a gizmo of the kind cannot be bought now ("" when it can): locked,
    /// at its limit, no price, or not affordable.
    std::string GetPurchaseRefusal(GizmoType type) const;
    /// The shop's purchase: statistics, onGizmoPurchased, the analytics
    /// event, the cue, the price paid, the gizmo made, the game saved. None,
    /// with `refusal` set, when GetPurchaseRefusal refuses.
    Gizmo* PurchaseGizmo(GizmoType type, std::string* refusal = nullptr);
    /// The kind's row; the list's first row when none matches.
    GizmoConfig GetGizmoConfigByType(GizmoType gizmoType) const;
    /// Every placed gizmo's record, in list order.
    std::vector<GizmoStateData> GetGizmoStateData() const;
    void RemoveAllGizmos();
    void ResetAfterPrestige();
    /// Called by a gizmo when it is picked up / put down.
    void OnDragStart(Gizmo& gizmo);
    void OnDrop();
    /// The start of a zoom: every projectile's gizmo pauses and the projectile fades out.
    void ClearProjectiles();
    /// After a zoom: every paused gizmo cools again.
    void ResumePausedGizmos();
    /// Drops a gizmo from the list (its Remove does the rest).
    void Forget(const Gizmo& gizmo);
    /// Whether a local position lies inside the placement area.
    bool IsInsideBounds(engine::Vec2 position) const;

    void ResetListItems();
    void UpdateListItems();
    void UpdateGizmoListItemConfigs();
    void UpdateGizmos();

protected:
    void ColdBoot() override;

private:
    /// The parent a kind is made under; none for kinds that are never made.
    engine::Transform* ParentOf(GizmoType type) const;
};

}  // namespace game
