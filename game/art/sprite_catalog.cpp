/*
 * Describes every game sprite as a row of name, pixel size, generator, scale and nine-slice
 * border, and registers the rows one by one. The table is built afresh for each registration and
 * thrown away after it, which lets the generators be moved out of it. A second, static list holds
 * just the names, for callers that need to know them without building any generator. The two lists
 * are written by hand and nothing here compares them, so a sprite that is added, renamed or
 * removed must be changed in both.
 */
#include "game/art/sprite_catalog.h"

#include <string>

#include "game/art/gizmo_sprites_contact.h"
#include "game/art/gizmo_sprites_firing.h"
#include "game/art/sprite_paint.h"

namespace game {
namespace {

using engine::Color;
using namespace sprites;

// Rows are filled by position, so the order of these fields is the order of the values in the
// table. The last two may be left out, but a row that sets a border must also write out its scale,
// as ui-panel does with 1.
struct Entry {
    const char* name;
    int width;
    int height;
    // Called with a width and a height, and returns the picture. A painter that takes just those
    // two fits as it is; one with further parameters needs a lambda around it, even where they
    // have defaults, because default arguments are lost when a function is passed as a value.
    engine::SpriteGenerator generator;
    // How many pixels make one unit: size in units is pixels divided by this. At the default of 1
    // a 128-pixel icon is 128 units wide, while fx-kind-pip, 32 pixels at 32, is one unit.
    float pixelsPerUnit = 1;
    // The margins kept apart from the middle when the sprite is cut in nine. On a 96-pixel panel,
    // margins of 32 leave a 32-pixel middle; on ui-bar, 64 x 32 with margins of 16, a middle is
    // left across the width but none down the height.
    engine::SpriteBorder border{};
};

// Returns a new vector on every call, so the caller owns its rows and may take them apart. No
// picture is painted here; the rows only carry the functions that do it.
std::vector<Entry> Catalog() {
    using Gen = engine::SpriteGenerator;
    // Binds two colours to the Card painter, so that the three card rarities share one drawing and
    // differ in colour alone.
    auto card = [](Color frame, Color inner) -> Gen {
        // Captures by copy: the generator outlives this call and the colours passed to it, so a
        // reference would dangle.
        return [=](int w, int h) { return Card(w, h, frame, inner); };
    };
    // Binds colours and flags to the Crate painter. The closed and the open picture of a crate are
    // given the same colours and the same `shiny`, so they match; change both rows together.
    auto crate = [](Color wood, Color band, bool shiny, bool open = false) -> Gen {
        return [=](int w, int h) { return Crate(w, h, wood, band, shiny, open); };
    };
    // Rgb narrows each channel to a byte, so values must stay within 0 to 255; 256 would wrap
    // round to 0. Each crate pairs a main colour with a darker band.
    const Color wood = Rgb(180, 120, 65), woodBand = Rgb(110, 70, 35);
    const Color copper = Rgb(200, 110, 60), copperBand = Rgb(150, 75, 35);
    const Color silver = Rgb(170, 180, 195), silverBand = Rgb(110, 120, 140);
    const Color gold = Rgb(245, 190, 60), goldBand = Rgb(185, 120, 20);
    const Color paladium = Rgb(175, 130, 235), paladiumBand = Rgb(110, 70, 170);
    // Only `kind` tells the eight backgrounds apart: the table passes 0 to 7, from bg-quantum to
    // bg-cosmic. The band height is left at its default, and 270 x 480 is 129,600 pixels, just
    // under the 131,072 that Paint does in one go; a larger size would be painted in bands.
    auto bg = [](int kind) -> Gen { return [=](int w, int h) { return Background(w, h, kind); }; };
    // Objects are one world unit across at scale 1 (the object's scale is its diameter).
    const float object = 256;
    // Below 1, so the picture is enlarged: 270 / 0.25 = 1080 and 480 / 0.25 = 1920. Changing the
    // pixel size of the backgrounds means changing this in step, or they no longer cover the
    // canvas.
    const float bgUnits = 0.25f;  // 270 x 480 pixels cover the 1080 x 1920 canvas
    // The braces build the rows in place, in the field order of Entry. Names here must match those
    // in GameSpriteNames letter for letter, including the few that use an underscore, such as
    // power_is_cooling.
    return {
        {"obj-quark", 256, 256, Quark, object},
        {"obj-particle", 256, 256, Particle, object},
        {"obj-nucleus", 256, 256, Nucleus, object},
        {"obj-atom", 256, 256, Atom, object},
        {"obj-molecule", 256, 256, Molecule, object},
        {"obj-crystal", 256, 256, Crystal, object},
        {"obj-virus", 256, 256, Virus, object},
        {"obj-cell", 256, 256, Cell, object},
        {"obj-creature", 256, 256, Creature, object},
        {"obj-rock", 256, 256, Rock, object},
        {"obj-moon", 256, 256, Moon, object},
        {"obj-planet", 256, 256, Planet, object},
        {"obj-gas-giant", 256, 256, GasGiant, object},
        {"obj-star", 256, 256, Star, object},
        {"obj-nebula", 256, 256, Nebula, object},
        {"obj-galaxy", 256, 256, Galaxy, object},
        {"obj-cluster", 256, 256, Cluster, object},
        {"icon-energy", 128, 128, Energy},
        {"icon-merge-coin", 128, 128, MergeCoin},
        {"icon-gem", 128, 128, Gem},
        {"icon-income-second", 128, 128, IncomeSecond},
        {"icon-timeskip", 128, 128, Timeskip},
        {"icon-card-common", 128, 128, card(Rgb(150, 155, 165), Rgb(225, 228, 235))},
        {"icon-card-rare", 128, 128, card(Rgb(60, 130, 235), Rgb(190, 220, 255))},
        {"icon-card-epic", 128, 128, card(Rgb(160, 70, 230), Rgb(230, 200, 255))},
        {"icon-crate-free", 128, 128, [](int w, int h) { return FreeCrate(w, h); }},
        {"icon-crate-wood", 128, 128, crate(wood, woodBand, false)},
        {"icon-crate-copper", 128, 128, crate(copper, copperBand, false)},
        {"icon-crate-silver", 128, 128, crate(silver, silverBand, true)},
        {"icon-crate-gold", 128, 128, crate(gold, goldBand, true)},
        {"icon-crate-paladium", 128, 128, crate(paladium, paladiumBand, true)},
        {"icon-crate-free_open", 128, 128, [](int w, int h) { return FreeCrate(w, h, true); }},
        {"icon-crate-wood_open", 128, 128, crate(wood, woodBand, false, true)},
        {"icon-crate-copper_open", 128, 128, crate(copper, copperBand, false, true)},
        {"icon-crate-silver_open", 128, 128, crate(silver, silverBand, true, true)},
        {"icon-crate-gold_open", 128, 128, crate(gold, goldBand, true, true)},
        {"icon-crate-paladium_open", 128, 128, crate(paladium, paladiumBand, true, true)},
        {"icon-free", 128, 128, FreeIcon},
        {"icon-auto-merge", 128, 128, AutoMerge},
        {"icon-ad", 128, 128, AdIcon},
        {"icon-upgrade-coin", 128, 128, UpgradeCoin},
        {"power-drag", 128, 128, PowerDrag},
        {"power-attract", 128, 128, PowerAttract},
        {"power-speed", 128, 128, PowerSpeed},
        {"power-income", 128, 128, PowerIncome},
        {"power-discount", 128, 128, PowerDiscount},
        {"power-auto-merge", 128, 128, PowerAutoMerge},
        {"power_is_cooling", 128, 128, PowerCooling},
        {"bg-quantum", 270, 480, bg(0), bgUnits},
        {"bg-molecular", 270, 480, bg(1), bgUnits},
        {"bg-cellular", 270, 480, bg(2), bgUnits},
        {"bg-earth", 270, 480, bg(3), bgUnits},
        {"bg-solar", 270, 480, bg(4), bgUnits},
        {"bg-stellar", 270, 480, bg(5), bgUnits},
        {"bg-galactic", 270, 480, bg(6), bgUnits},
        {"bg-cosmic", 270, 480, bg(7), bgUnits},
        {"ui-panel", 96, 96, Panel, 1, {32, 32, 32, 32}},
        {"ui-button", 96, 96, Button, 1, {36, 40, 36, 36}},
        {"ui-card", 96, 96, CardBack, 1, {30, 30, 30, 30}},
        {"ui-tab", 96, 96, Tab, 1, {36, 8, 36, 36}},
        {"ui-shadow", 96, 96, Shadow, 1, {40, 40, 40, 40}},
        {"ui-bar", 64, 32, Bar, 1, {16, 16, 16, 16}},
        {"ui-glow", 128, 128, Glow},
        {"ui-circle", 128, 128, Circle},
        {"ui-ring", 128, 128, RingSprite},
        {"ui-arrow", 128, 128, Arrow},
        {"ui-lock", 128, 128, Lock},
        {"ui-sparkle", 64, 64, Sparkle},
        {"ui-checkmark", 64, 64, Checkmark},
        {"fx-wall-rim", 8, 64, WallRim},
        {"fx-kind-pip", 32, 32, KindPip, 32},
        // Contact gizmos: pads, beams, walls and traps, in greys their templates tint.
        {"gizmo-bumper", 128, 128, GizmoBumper},
        {"gizmo-ring", 128, 128, GizmoRing},
        {"gizmo-emitter", 96, 96, GizmoEmitter},
        {"gizmo-beam", 32, 64, GizmoBeam},
        {"gizmo-slicer-hub", 128, 128, GizmoSlicerHub},
        {"gizmo-deflector", 48, 256, GizmoDeflector},
        {"gizmo-speed-pad", 128, 128, GizmoSpeedPad},
        {"gizmo-slide", 128, 192, GizmoSlide},
        {"gizmo-energy-box", 128, 128, GizmoEnergyBox},
        {"gizmo-fly-trap", 128, 128, [](int w, int h) { return GizmoFlyTrap(w, h, false); }},
        {"gizmo-fly-trap-holding", 128, 128, [](int w, int h) { return GizmoFlyTrap(w, h, true); }},
        {"gizmo-post", 64, 64, GizmoPost},
        // Long and thin: drawn at a bar's length it is made near its own size.
        {"obstacle-bar", 1024, 32, ObstacleBar},
        {"obstacle-cap", 64, 64, ObstacleCap},
        {"obstacle-hub", 128, 128, ObstacleHub},
        {"obstacle-fill", 64, 64, ObstacleFill},
        {"obstacle-chevron", 64, 64, ObstacleChevron},
        {"obstacle-eddy", 128, 128, ObstacleEddy},
        // The firing and spinning gizmos and their shots.
        {"gizmo-flywheel", 128, 128, FlywheelWheel},
        {"gizmo-flywheel-axle", 64, 64, FlywheelAxle},
        {"gizmo-pulse-lazer", 128, 160, PulseLazerTurret},
        {"gizmo-lazer-pulse", 32, 96, LazerPulseBolt},
        {"gizmo-sonic-pulse", 128, 160, SonicPulseDish},
        {"gizmo-sonic-wave", 128, 64, SonicPulseWave},
        {"gizmo-seeker", 128, 128, SeekerPod},
        {"gizmo-seeker-missile", 32, 80, SeekerMissile},
        {"gizmo-seeker-puff", 64, 64, SeekerPuff},
    };
}

}  // namespace

// Built once, on the first call, and shared afterwards. The views point at string literals, so
// callers may keep them for as long as the program runs.
const std::vector<std::string_view>& GameSpriteNames() {
    static const std::vector<std::string_view> names = {
        // Objects, one look per family; the configuration tints them.
        "obj-quark",
        "obj-particle",
        "obj-nucleus",
        "obj-atom",
        "obj-molecule",
        "obj-crystal",
        "obj-virus",
        "obj-cell",
        "obj-creature",
        "obj-rock",
        "obj-moon",
        "obj-planet",
        "obj-gas-giant",
        "obj-star",
        "obj-nebula",
        "obj-galaxy",
        "obj-cluster",
        // Resources.
        "icon-energy",
        "icon-merge-coin",
        "icon-gem",
        "icon-income-second",
        "icon-timeskip",
        "icon-card-common",
        "icon-card-rare",
        "icon-card-epic",
        "icon-crate-free",
        "icon-crate-wood",
        "icon-crate-copper",
        "icon-crate-silver",
        "icon-crate-gold",
        "icon-crate-paladium",
        "icon-auto-merge",
        "icon-ad",
        "icon-upgrade-coin",
        "icon-free",
        // Opened crates: a crate's picture is its resource sprite, the open one that name +
        // "_open".
        "icon-crate-free_open",
        "icon-crate-wood_open",
        "icon-crate-copper_open",
        "icon-crate-silver_open",
        "icon-crate-gold_open",
        "icon-crate-paladium_open",
        // Powers.
        "power-drag",
        "power-attract",
        "power-speed",
        "power-income",
        "power-discount",
        "power-auto-merge",
        "power_is_cooling",
        // Universe backgrounds, from the smallest scale to the largest.
        "bg-quantum",
        "bg-molecular",
        "bg-cellular",
        "bg-earth",
        "bg-solar",
        "bg-stellar",
        "bg-galactic",
        "bg-cosmic",
        // The screens' own pieces: panels, buttons and cards cut in nine, glows and marks.
        "ui-panel",
        "ui-button",
        "ui-card",
        "ui-tab",
        "ui-shadow",
        "ui-bar",
        "ui-glow",
        "ui-circle",
        "ui-ring",
        "ui-arrow",
        "ui-lock",
        "ui-sparkle",
        "ui-checkmark",
        // Effects of the universe.
        "fx-wall-rim",
        // The dots that count a kind's place in its family, over its skin.
        "fx-kind-pip",
        // Contact gizmos.
        "gizmo-bumper",
        "gizmo-ring",
        "gizmo-emitter",
        "gizmo-beam",
        "gizmo-slicer-hub",
        "gizmo-deflector",
        "gizmo-speed-pad",
        "gizmo-slide",
        "gizmo-energy-box",
        "gizmo-fly-trap",
        "gizmo-fly-trap-holding",
        "gizmo-post",
        // Obstacle sets: tube bars and their round ends, axles, zone fills and marks.
        "obstacle-bar",
        "obstacle-cap",
        "obstacle-hub",
        "obstacle-fill",
        "obstacle-chevron",
        "obstacle-eddy",
        // The firing and spinning gizmos and their shots.
        "gizmo-flywheel",
        "gizmo-flywheel-axle",
        "gizmo-pulse-lazer",
        "gizmo-lazer-pulse",
        "gizmo-sonic-pulse",
        "gizmo-sonic-wave",
        "gizmo-seeker",
        "gizmo-seeker-missile",
        "gizmo-seeker-puff",
    };
    return names;
}

// Does not ask the registry whether a name is already there, as RegisterTardigradeSprites does, so
// the outcome of a second call rests with Register.
void RegisterGameSprites(engine::SpriteRegistry& registry) {
    // The reference is not const so that the generator can really be moved, not copied. The
    // temporary vector lives until the loop ends, and since no one else holds it, the emptied rows
    // do no harm.
    for (Entry& e : Catalog()) {
        engine::Sprite& sprite = registry.Register(
            e.name, e.width, e.height, std::move(e.generator), {0.5f, 0.5f}, e.pixelsPerUnit);
        // The border is not among Register's arguments, so it is set on the sprite just returned.
        // This runs for rows without a border too, which get the default one.
        sprite.SetBorder(e.border);
    }
}

}  // namespace game
