#pragma once

#include <string>
#include <vector>

#include "game/gizmos/gizmo.h"
#include "game/obstacles/zone_object_list.h"

namespace engine {
class Collider;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// An emitter with a beam: on for `ActiveTime`, off for `CooldownTime`. An
/// object that comes into the beam while it is on pays `EnergyMultiplier`
/// bounces' worth of Energy, once per entry however long it stays. The
/// beam's length follows `Size`.
class LazerGizmo : public Gizmo {
public:
    /// The child carrying the beam's trigger and picture; shown while Active.
    engine::GameObject* Beam = nullptr;

    GizmoType Type() const override { return GizmoType::Lazer; }
    /// A picture in a dialog keeps its beam on.
    GizmoCycle Cycle() const override {
        return DisplayOnly ? GizmoCycle::None : GizmoCycle::WorkingPeriod;
    }
    void Initialize() override;
    /// Configs, then the beam's length: local scale (1, Size).
    void OnUpdate() override;
    std::string GizmoRotationHintText() const override { return "Drag in a circle to aim"; }

    /// Wires the beam: its trigger's contacts come here. Called by the template.
    void SetBeam(engine::GameObject& beam);
    /// An object came into the beam.
    void OnBeamEnter(engine::Collider& other);
    void OnBeamExit(engine::Collider& other);
    /// Objects in the beam now (each paid when it came in while the beam was on).
    const ZoneObjectList& ObjectsInBeam() const { return inBeam; }

    /// The gizmo's rectangle at scale 1 (emitter and beam), parent units.
    engine::Vec2 BaseSize{60, 360};

protected:
    void EnterState() override;
    void OnFrame() override { UpdateLazer(); }
    /// The lazer's own step every frame (the beam's shimmer); the arc slicer
    /// adds its spin.
    virtual void UpdateLazer();

private:
    struct BeamPicture {
        engine::SpriteRenderer* renderer;
        engine::Color color;
    };

    ZoneObjectList inBeam;
    /// The beam's pictures with their own colours, for the shimmer.
    std::vector<BeamPicture> beamPictures;
};

}  // namespace game
