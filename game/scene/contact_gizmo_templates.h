#pragma once
// The templates of the gizmos that act by contact or trigger: pads, beams,
// walls and traps. Each builds one gizmo under `parent` (the gizmo root or
// floor, universe units) and returns it awake, its component on an object
// whose collider covers it (the finger finds it there). Every collider is on
// the Default layer; root kinds draw over the objects, floor kinds under them.

namespace engine {
class Transform;
}

namespace game {

class ArcSlicerGizmo;
class BumperGizmo;
class DirectionalWallGizmo;
class EnergyBeamGizmo;
class EnergyBoxGizmo;
class FlyTrapGizmo;
class GizmoManager;
class LazerGizmo;
class SlideGizmo;
class SpeedPadGizmo;

struct ContactGizmoTemplates {
    /// Bumper pad diameter, universe units.
    static constexpr float kBumperDiameter = 110;
    /// Lazer emitter diameter and beam length at `Size` 1.
    static constexpr float kEmitterDiameter = 76;
    static constexpr float kLazerBeamLength = 300;
    /// Arc slicer beam, end to end through the hub, at `Size` 1.
    static constexpr float kSlicerBeamLength = 380;
    static constexpr float kDeflectorLength = 240;
    static constexpr float kDeflectorThickness = 32;
    static constexpr float kSpeedPadSide = 150;
    static constexpr float kSlideWidth = 160;
    static constexpr float kSlideLength = 240;
    static constexpr float kEnergyBoxSide = 100;
    static constexpr float kFlyTrapDiameter = 140;
    /// Energy beam: distance between its posts.
    static constexpr float kEnergyBeamSpan = 240;

    static BumperGizmo& Bumper(engine::Transform& parent);
    static LazerGizmo& Lazer(engine::Transform& parent);
    static DirectionalWallGizmo& DirectionalWall(engine::Transform& parent);
    static ArcSlicerGizmo& ArcSlicer(engine::Transform& parent);
    static SpeedPadGizmo& SpeedPad(engine::Transform& parent);
    static SlideGizmo& Slide(engine::Transform& parent);
    static EnergyBoxGizmo& EnergyBox(engine::Transform& parent);
    /// The two kinds the manager never makes; built directly by tests.
    static FlyTrapGizmo& FlyTrap(engine::Transform& parent);
    static EnergyBeamGizmo& EnergyBeam(engine::Transform& parent);

    /// Gives the manager the templates of the kinds it makes: Bumper, Lazer,
    /// DirectionalWall, ArcSlicer, SpeedPad, Slide and EnergyBox.
    static void Install(GizmoManager& manager);
};

}  // namespace game
