/*
 * Builds the contact gizmos out of plain scene objects, with no stored prefab behind them. Each
 * builder opens a sleeping root with NewGizmo, puts colliders on the root or on a beam child,
 * hangs scaled pictures below it, hands the gizmo pointers to the parts it works with, and ends
 * with Wake. Colour travels as a Paint, which Picture turns either into a fixed colour or into a
 * palette tint. Install stores builders in the manager's table by kind, so the manager can make a
 * gizmo from nothing but a parent transform.
 */
#include "game/scene/contact_gizmo_templates.h"

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/distance_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "game/accessibility/palette_tint.h"
#include "game/gizmos/arc_slicer_gizmo.h"
#include "game/gizmos/bumper_gizmo.h"
#include "game/gizmos/directional_wall_gizmo.h"
#include "game/gizmos/energy_beam_gizmo.h"
#include "game/gizmos/energy_box_gizmo.h"
#include "game/gizmos/fly_trap_gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/gizmos/gizmo_parts.h"
#include "game/gizmos/lazer_gizmo.h"
#include "game/gizmos/slide_gizmo.h"
#include "game/gizmos/speed_pad_gizmo.h"
#include "game/scene/physics_layers.h"
#include "game/scene/sorting_layer_table.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using C = ContactGizmoTemplates;

// Turns 0 to 255 channels into the 0 to 1 range of Color, so 200 becomes about 0.784. Alpha is
// passed through unchanged and must already be between 0 and 1.
constexpr Color Tint(int r, int g, int b, float a = 1) {
    return Color(static_cast<float>(r) / 255, static_cast<float>(g) / 255,
                 static_cast<float>(b) / 255, a);
}

// One colour per kind, so that a glance tells them apart: the palette's, for
// the player's colour vision (game/accessibility/colour_palette).
constexpr Color kSteel = Tint(200, 210, 225);

// A picture's colour: plain, or its kind's palette tint (moved `amount` toward
// `toward`), which follows the player's colour-vision choice.
struct Paint {
    // Leaves `kind` at Null, which is the mark Picture tests to use `plain` as it is. The implicit
    // conversion lets callers pass kSteel directly.
    Paint(Color c)
        : plain(c) {}  // NOLINT(google-explicit-constructor): plain colours read as paint
    // With a real kind, `plain` stays white and Picture never reads it; the colour comes from the
    // other four fields.
    Paint(GizmoType k, float a, float t, Color to) : kind(k), alpha(a), amount(t), toward(to) {}
    Color plain = Color::White();
    GizmoType kind = GizmoType::Null;
    float alpha = 1;
    float amount = 0;
    Color toward = Color::White();
};
Paint Of(GizmoType kind, float alpha = 1, float amount = 0, Color toward = Color::White()) {
    return {kind, alpha, amount, toward};
}

// Root kinds draw over the objects, floor kinds under them.
struct Draw {
    const char* layer;
    int order;
};
// The order here is a base to which Picture adds its own, so pictures of one gizmo are stacked by
// small numbers counted from it.
constexpr Draw kAbove{SortingLayerTable::Gizmos, 0};
constexpr Draw kFloor{SortingLayerTable::GizmoFloor, 0};

// Creates the child in the same scene as `parent`, so builders need no scene argument. Position
// and angle are local, and the scale is left alone, which is why colliders may sit on a Part at
// their true size.
engine::GameObject& Part(engine::Transform& parent, const std::string& name, Vec2 position = {},
                         float angle = 0) {
    engine::GameObject& part = parent.gameObject().scene().CreateObject(name, &parent);
    part.layer = PhysicsLayers::Default;
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalRotation(angle);
    return part;
}

// A picture of `size` universe units on a child of its own, so that its
// scale leaves the gizmo's colliders alone.
template <class R = engine::SpriteRenderer>
R& Picture(engine::Transform& parent, const char* sprite, Vec2 position, Vec2 size,
           const Paint& paint, Draw draw, int order, float angle = 0) {
    engine::GameObject& object = Part(parent, sprite, position, angle);
    auto& renderer = object.AddComponent<R>();
    renderer.sprite = engine::SpriteRegistry::Global().Find(sprite);
    // An unknown sprite name leaves the object at its default scale and skips the division by the
    // native size. Otherwise each axis is scaled separately: a sprite 50 units wide asked to be
    // 110 wide gets an x scale of 2.2, whatever happens to y.
    if (renderer.sprite != nullptr) {
        Vec2 native = renderer.sprite->WorldSize();
        object.transform().SetLocalScale(Vec2{size.x / native.x, size.y / native.y});
    }
    // A palette paint goes through TintFromPalette instead of setting `color` once, because the
    // tint has to follow a later change of the player's choice.
    if (paint.kind == GizmoType::Null)
        renderer.color = paint.plain;
    else
        TintFromPalette(renderer, paint.kind, paint.alpha, paint.amount, paint.toward);
    renderer.SetSortingLayerName(draw.layer);
    renderer.sortingOrder = draw.order + order;
    return renderer;
}

// A gizmo is built asleep and woken whole, as a copied template would be.
template <class G>
G& NewGizmo(engine::Transform& parent, const char* name, Vec2 size) {
    engine::GameObject& root = Part(parent, name);
    // Must come before AddComponent, so that the gizmo component never becomes active while its
    // pointers are still unset. Every builder therefore has to finish with Wake, or its gizmo
    // stays inactive.
    root.SetActive(false);
    G& gizmo = root.AddComponent<G>();
    gizmo.Size = size;
    return gizmo;
}

// Call this last, once colliders, pictures and pointers are all in place. It returns the same
// reference, so a builder can end with it.
template <class G>
G& Wake(G& gizmo) {
    gizmo.gameObject().SetActive(true);
    return gizmo;
}

// A trigger reports overlaps without pushing, while a non-trigger box is solid. The friction of 0
// means the gizmo's surface adds no grip of its own. Size and offset are in the object's local
// units, so the object should keep a scale of 1.
engine::BoxCollider& Box(engine::GameObject& object, Vec2 size, bool trigger, Vec2 offset = {}) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetOffset(offset);
    box.SetTrigger(trigger);
    box.SetFriction(0);
    return box;
}

// The round counterpart of Box, with the same trigger and friction rules. It takes a radius, so
// callers holding a diameter halve it first.
engine::CircleCollider& Circle(engine::GameObject& object, float radius, bool trigger,
                               Vec2 offset = {}) {
    auto& circle = object.AddComponent<engine::CircleCollider>();
    circle.SetRadius(radius);
    circle.SetOffset(offset);
    circle.SetTrigger(trigger);
    circle.SetFriction(0);
    return circle;
}

// A beam on a child at `at`, along its up axis from `from` to `to` (local y):
// a trigger as long as the beam and a glow with a white-hot core.
engine::GameObject& BeamPart(engine::Transform& parent, Vec2 at, float from, float to, float width,
                             const Paint& tint) {
    engine::GameObject& beam = Part(parent, "Beam", at);
    const float length = to - from;
    // Box and picture are both placed by their centre, so the span becomes a midpoint and a
    // length. From 0 to 300 gives a centre at 150, and from -190 to 190 gives a centre at 0 and a
    // length of 380.
    const Vec2 middle{0, (from + to) / 2};
    Box(beam, {width, length}, true, middle);
    Picture(beam.transform(), "gizmo-beam", middle, {width * 2.6f, length}, tint, kAbove, 0);
    // Copies the tint and changes only how far it moves toward its `toward` colour, white by
    // default. This works for a palette paint alone, since a plain one ignores `amount`. For a
    // beam 16 wide the glow is 41.6 wide and the core 14.4, so the core stays just inside the
    // trigger.
    Paint core = tint;
    core.amount = 0.75f;
    Picture(beam.transform(), "gizmo-beam", middle, {width * 0.9f, length}, core, kAbove, 1);
    return beam;
}

}  // namespace

BumperGizmo& ContactGizmoTemplates::Bumper(engine::Transform& parent) {
    auto& gizmo = NewGizmo<BumperGizmo>(parent, "BumperGizmo", {kBumperDiameter, kBumperDiameter});
    engine::GameObject& root = gizmo.gameObject();
    Circle(root, kBumperDiameter / 2, false);
    const float d = kBumperDiameter;
    // The ring lies under the pad and is 149.6 across against the pad's 110, so it can show about
    // 20 units beyond it on each side.
    gizmo.CooldownIndicator =
        &Picture<GizmoCooldownIndicator>(root.transform(), "gizmo-ring", {}, {d * 1.36f, d * 1.36f},
                                         Of(GizmoType::Bumper, 0.85f), kAbove, 0);
    Picture(root.transform(), "gizmo-bumper", {}, {d, d}, Of(GizmoType::Bumper), kAbove, 1);
    // This holder keeps a scale of 1, while the scale that fits the sprite sits on the picture
    // below it. The gizmo gets the holder, so scaling it is relative to the intended size of
    // 115.5.
    engine::GameObject& bump = Part(root.transform(), "BumpEffectImage");
    Picture(bump.transform(), "gizmo-ring", {}, {d * 1.05f, d * 1.05f},
            Of(GizmoType::Bumper, 1, 0.6f), kAbove, 2);
    gizmo.BumpEffectImage = &bump.transform();
    return Wake(gizmo);
}

LazerGizmo& ContactGizmoTemplates::Lazer(engine::Transform& parent) {
    const float e = kEmitterDiameter;
    auto& gizmo = NewGizmo<LazerGizmo>(parent, "LazerGizmo", {e, e + kLazerBeamLength});
    // Starts equal to Size, 76 by 376: the emitter's diameter across, and that diameter plus the
    // beam's length along y.
    gizmo.BaseSize = gizmo.Size;
    engine::GameObject& root = gizmo.gameObject();
    // The picture: a round base (the solid part) below the middle and a
    // barrel up to the lens, where the beam leaves.
    const float picture = e * 1.3f;
    // The picture is 98.8 across, which puts the lens at y 34.58. The solid circle below has
    // radius 29.64 and is centred at y -9.88, so it ends at y 19.76, and the beam starts clear of
    // it.
    const Vec2 lens{0, picture * 0.35f};
    Circle(root, picture * 0.3f, false, {0, -picture * 0.1f});
    engine::GameObject& beam =
        BeamPart(root.transform(), lens, 0, kLazerBeamLength, 16, Of(GizmoType::Lazer));
    // Hung on the beam and not on the root, so the flare is hidden or moved together with the beam
    // object. The beam's origin is the lens, so no offset is needed.
    Picture(beam.transform(), "ui-glow", {}, {e * 1.1f, e * 1.1f}, Of(GizmoType::Lazer, 0.9f),
            kAbove, 2);
    gizmo.SetBeam(beam);
    Picture(root.transform(), "gizmo-emitter", {}, {picture, picture}, kSteel, kAbove, 3);
    // Unlike the flare, this smaller glow belongs to the root and remains when the beam is
    // switched off. Order 4 puts it over the emitter picture.
    Picture(root.transform(), "ui-glow", lens, {e * 0.45f, e * 0.45f}, Of(GizmoType::Lazer), kAbove,
            4);
    return Wake(gizmo);
}

ArcSlicerGizmo& ContactGizmoTemplates::ArcSlicer(engine::Transform& parent) {
    const float l = kSlicerBeamLength;
    auto& gizmo = NewGizmo<ArcSlicerGizmo>(parent, "ArcSlicerGizmo", {l, l});
    // The square size of 380 by 380 covers the beam at any angle of its sweep.
    gizmo.BaseSize = gizmo.Size;
    engine::GameObject& root = gizmo.gameObject();
    const float hub = 96;
    // Only the hub is solid, with a radius of 40.32; the beam across it is a trigger.
    Circle(root, hub * 0.42f, false);
    // One beam through the hub: both ends sweep.
    gizmo.SetBeam(BeamPart(root.transform(), {}, -l / 2, l / 2, 14, Of(GizmoType::ArcSlicer)));
    Picture(root.transform(), "ui-glow", {}, {hub * 1.6f, hub * 1.6f},
            Of(GizmoType::ArcSlicer, 0.5f), kAbove, 2);
    Picture(root.transform(), "gizmo-slicer-hub", {}, {hub, hub},
            Of(GizmoType::ArcSlicer, 1, 0.25f), kAbove, 3);
    return Wake(gizmo);
}

DirectionalWallGizmo& ContactGizmoTemplates::DirectionalWall(engine::Transform& parent) {
    const Vec2 bar{kDeflectorThickness, kDeflectorLength};
    auto& gizmo = NewGizmo<DirectionalWallGizmo>(parent, "DirectionalWallGizmo", bar);
    gizmo.BaseSize = bar;
    engine::GameObject& root = gizmo.gameObject();
    Box(root, bar, false);
    // The sprite's bar fills 76% of its width, inset by 12% at each end.
    const float w = bar.x / 0.76f;
    // For a bar 32 thick the sprite is 32 / 0.76, about 42.1 wide, leaving some 5 units of margin
    // on each side. The same margin is added to the height, 240 + 10.1, so that the drawn bar
    // matches the collider on both axes.
    Picture(root.transform(), "gizmo-deflector", {}, {w, bar.y + w * 0.24f},
            Of(GizmoType::DirectionalWall), kAbove, 1);
    // Done while the gizmo is still asleep, so it wakes with its orientation already set.
    gizmo.SetOrientation(0);
    return Wake(gizmo);
}

SpeedPadGizmo& ContactGizmoTemplates::SpeedPad(engine::Transform& parent) {
    const Vec2 side{kSpeedPadSide, kSpeedPadSide};
    auto& gizmo = NewGizmo<SpeedPadGizmo>(parent, "SpeedPadGizmo", side);
    gizmo.BaseSize = side;
    engine::GameObject& root = gizmo.gameObject();
    // A trigger, so objects pass over the pad instead of bouncing off it; the picture is drawn on
    // the floor layer to match.
    Box(root, side, true);
    Picture(root.transform(), "gizmo-speed-pad", {}, side, Of(GizmoType::SpeedPad), kFloor, 0);
    return Wake(gizmo);
}

SlideGizmo& ContactGizmoTemplates::Slide(engine::Transform& parent) {
    const Vec2 size{kSlideWidth, kSlideLength};
    auto& gizmo = NewGizmo<SlideGizmo>(parent, "SlideGizmo", size);
    engine::GameObject& root = gizmo.gameObject();
    // A trigger of 160 by 240, exactly as large as the picture. The long side runs along local y.
    Box(root, size, true);
    Picture(root.transform(), "gizmo-slide", {}, size, Of(GizmoType::Slide), kFloor, 0);
    return Wake(gizmo);
}

EnergyBoxGizmo& ContactGizmoTemplates::EnergyBox(engine::Transform& parent) {
    const float s = kEnergyBoxSide;
    auto& gizmo = NewGizmo<EnergyBoxGizmo>(parent, "EnergyBoxGizmo", {s, s});
    engine::GameObject& root = gizmo.gameObject();
    Box(root, {s, s}, false);
    // The gizmo gets the picture's whole object, so the glow can be switched on and off apart from
    // the ring, which is handed over as its own component. The sizes nest: glow 220, ring 185,
    // then the box picture of about 138.9, whose visible face is the 100 of the collider.
    gizmo.ChargedGlow = &Picture(root.transform(), "ui-glow", {}, {s * 2.2f, s * 2.2f},
                                 Of(GizmoType::EnergyBox, 0.7f), kAbove, 0)
                             .gameObject();
    gizmo.CooldownIndicator =
        &Picture<GizmoCooldownIndicator>(root.transform(), "gizmo-ring", {}, {s * 1.85f, s * 1.85f},
                                         Of(GizmoType::EnergyBox, 0.9f), kAbove, 1);
    // The sprite's face covers 72% of it.
    Picture(root.transform(), "gizmo-energy-box", {}, {s / 0.72f, s / 0.72f},
            Of(GizmoType::EnergyBox), kAbove, 2);
    return Wake(gizmo);
}

FlyTrapGizmo& ContactGizmoTemplates::FlyTrap(engine::Transform& parent) {
    const float d = kFlyTrapDiameter;
    auto& gizmo = NewGizmo<FlyTrapGizmo>(parent, "FlyTrapGizmo", {d, d});
    engine::GameObject& root = gizmo.gameObject();
    // A joint needs a body of its own: one that only game code moves.
    root.AddComponent<engine::Rigidbody>().SetBodyType(engine::BodyType::Kinematic);
    Circle(root, d / 2, true);
    auto& joint = root.AddComponent<engine::DistanceJoint>();
    // The joint starts disabled, so a new trap holds nothing. This agrees with the ready picture
    // being shown and the tether hidden at the end of the build.
    joint.SetEnabled(false);
    gizmo.Joint = &joint;
    engine::GameObject& tether = Part(root.transform(), "Tether");
    // The line has a child object of its own, so hiding the rope does not put the trap to sleep.
    // It tapers from 12 to 6.
    auto& line = tether.AddComponent<engine::LineRenderer>();
    line.startWidth = 12;
    line.endWidth = 6;
    AttachPaletteTint(line, GizmoType::FlyTrap, 0.5f, 0);
    line.SetSortingLayerName(kAbove.layer);
    line.sortingOrder = kAbove.order + 2;  // over the ring: the rope is shorter than its radius
    gizmo.TetherLine = &line;
    gizmo.TrapReadyImage =
        &Picture(root.transform(), "gizmo-fly-trap", {}, {d, d}, Of(GizmoType::FlyTrap), kAbove, 1)
             .gameObject();
    gizmo.TrapActiveImage = &Picture(root.transform(), "gizmo-fly-trap-holding", {}, {d, d},
                                     Of(GizmoType::FlyTrap, 1, 0.3f), kAbove, 1)
                                 .gameObject();
    // The ready and holding pictures share a place, a size and a sorting order, so just one of
    // them should be active at a time. A new trap begins with the ready one.
    gizmo.TrapActiveImage->SetActive(false);
    tether.SetActive(false);
    return Wake(gizmo);
}

EnergyBeamGizmo& ContactGizmoTemplates::EnergyBeam(engine::Transform& parent) {
    const float span = kEnergyBeamSpan;
    const float post = 60;
    auto& gizmo = NewGizmo<EnergyBeamGizmo>(parent, "EnergyBeamGizmo", {span + post, post});
    engine::GameObject& root = gizmo.gameObject();
    // Two solid circles of radius 24, centred at x -120 and 120. The Size of 300 by 60 is the span
    // plus half a post beyond each centre.
    for (float x : {-span / 2, span / 2}) Circle(root, post * 0.4f, false, {x, 0});
    // The beam runs from post to post, along the gizmo's x axis.
    engine::GameObject& beam = Part(root.transform(), "Beam", {}, -90);
    // The beam is 240 - 36 = 204 long and reaches x 102 on either side. The posts' colliders begin
    // at 96, so the trigger runs 6 units into each and leaves no gap for an object to slip
    // through.
    const float gap = span - post * 0.6f;
    Box(beam, {18, gap}, true);
    Picture(beam.transform(), "gizmo-beam", {}, {46, gap}, Of(GizmoType::EnergyBeam), kAbove, 0);
    Picture(beam.transform(), "gizmo-beam", {}, {15, gap}, Of(GizmoType::EnergyBeam, 1, 0.75f),
            kAbove, 1);
    gizmo.SetBeam(beam);
    gizmo.CooldownIndicator = &Picture<GizmoCooldownIndicator>(
        root.transform(), "gizmo-ring", {}, {post, post}, Of(GizmoType::EnergyBeam), kAbove, 2);
    // Drawn last and on top, so the post pictures, 72 across, cover the beam's ends. Their colour
    // is the palette's moved halfway toward steel.
    for (float x : {-span / 2, span / 2})
        Picture(root.transform(), "gizmo-post", {x, 0}, {post * 1.2f, post * 1.2f},
                Of(GizmoType::EnergyBeam, 1, 0.5f, kSteel), kAbove, 3);
    return Wake(gizmo);
}

// The lambdas are needed because each builder returns its own gizmo type, while the table's
// entries return Gizmo&. Assigning by kind replaces an entry already there, so calling this again
// leaves the same table.
void ContactGizmoTemplates::Install(GizmoManager& manager) {
    auto& t = manager.GizmoTemplates;
    t[GizmoType::Bumper] = [](engine::Transform& p) -> Gizmo& { return Bumper(p); };
    t[GizmoType::Lazer] = [](engine::Transform& p) -> Gizmo& { return Lazer(p); };
    t[GizmoType::DirectionalWall] = [](engine::Transform& p) -> Gizmo& {
        return DirectionalWall(p);
    };
    t[GizmoType::ArcSlicer] = [](engine::Transform& p) -> Gizmo& { return ArcSlicer(p); };
    t[GizmoType::SpeedPad] = [](engine::Transform& p) -> Gizmo& { return SpeedPad(p); };
    t[GizmoType::Slide] = [](engine::Transform& p) -> Gizmo& { return Slide(p); };
    t[GizmoType::EnergyBox] = [](engine::Transform& p) -> Gizmo& { return EnergyBox(p); };
}

}  // namespace game
