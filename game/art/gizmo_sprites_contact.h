#pragma once
// The contact gizmos' pictures, in light greys that each kind's template
// tints: every kind has a silhouette of its own, so a player tells them
// apart at a glance even before the colours.

#include "engine/render/sprite.h"

namespace game::sprites {

/// A round spring pad: dark grooves inside a bright rim, a domed cap.
engine::Image GizmoBumper(int w, int h);
/// A thin glowing ring (bump pops, cooldown rings, the fly trap's glow).
engine::Image GizmoRing(int w, int h);
/// A lazer's turret: a round base with a barrel up, its lens at the tip.
engine::Image GizmoEmitter(int w, int h);
/// A beam's cross-section, uniform along its length: a bright core in a
/// soft glow. Stretched to any length.
engine::Image GizmoBeam(int w, int h);
/// The arc slicer's hub: a disc with three swept blades.
engine::Image GizmoSlicerHub(int w, int h);
/// The deflector: a bevelled bar with a bright spine, drawn along its height.
engine::Image GizmoDeflector(int w, int h);
/// A floor plate with two chevrons pointing up.
engine::Image GizmoSpeedPad(int w, int h);
/// A conveyor: rollers across a plate, rails along it and an arrow up.
engine::Image GizmoSlide(int w, int h);
/// A bevelled cube with a bolt of energy on its face.
engine::Image GizmoEnergyBox(int w, int h);
/// A toothed ring, open (ready) or with a lit core (holding).
engine::Image GizmoFlyTrap(int w, int h, bool holding);
/// A beam post: a small lit knob in a ring.
engine::Image GizmoPost(int w, int h);

}  // namespace game::sprites
