/*
 * Holds the colour tables of every colour-vision mode and answers lookups by object kind, gizmo
 * kind or HUD role. A lookup turns the mode into an array index, picks that mode's table and reads
 * one 0xRRGGBB entry by position: the kind id for objects, the place in Tinted() for gizmos, the
 * enumerator's value for roles. The tables are built once, on first use, and are only read
 * afterwards, so the references handed out stay valid.
 */
#include "game/accessibility/colour_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/scene/ui_palette.h"

namespace game {
namespace {

// One slot per ColourVisionMode value, 0 to 3. A new mode needs a slot here and a table in each
// group, or ModeIndex sends it to Normal.
constexpr size_t kModes = 4;

// The gizmo kinds that their templates tint, and their Normal tints.
const std::vector<GizmoType>& Tinted() {
    // The order is shared with every gizmos table below: entry i there tints kind i here. A kind
    // added in the middle shifts the tints after it unless all four tables gain an entry at the
    // same place.
    static const std::vector<GizmoType> kinds = {
        GizmoType::Bumper,          GizmoType::Lazer,      GizmoType::ArcSlicer,
        GizmoType::DirectionalWall, GizmoType::SpeedPad,   GizmoType::Slide,
        GizmoType::EnergyBox,       GizmoType::FlyTrap,    GizmoType::EnergyBeam,
        GizmoType::Flywheel,        GizmoType::PulseLazer, GizmoType::SonicPulse,
        GizmoType::Seeker,
    };
    return kinds;
}

// The array index is the mode, the vector index the kind or role. objects[0] stays empty on
// purpose: an empty table is what makes ObjectColour return the configured colour in Normal.
struct Tables {
    std::array<std::vector<uint32_t>, kModes> objects;
    std::array<std::vector<uint32_t>, kModes> gizmos;
    std::array<std::vector<uint32_t>, kModes> roles;
};

const Tables& Shipped() {
    // A function-local static is built on the first call, so code that runs during static
    // initialisation elsewhere can use it too.
    static const Tables t = [] {
        Tables s;
        // Bumper, lazer, arc slicer, deflector, speed pad, slide, energy box, fly trap,
        // energy beam; the firing kinds' colours are in their sprites (white: untinted).
        s.gizmos[0] = {0xFF963C, 0xFF3737, 0xB95FFF, 0x46E1EB, 0x87F555, 0x50A0FF, 0xFFD23C,
                       0xFF5AB9, 0x3CFFB9, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
        // Protanopia.
        s.objects[1] = {0xFFD591, 0xFFD627, 0xFFFFF7, 0xE19DFF, 0x5FD49D, 0xA1E7FF, 0xBBD8FF,
                        0xFFFFB7, 0xFF95B0, 0xFF9A00, 0xFFFF38, 0x18B17E, 0xFFD200, 0xB090FF,
                        0xC0DC94, 0xE57396, 0xFFFFEB, 0xC5BDBA, 0xCBE6FF, 0xFFA100, 0xFFFF3A,
                        0xCDACFF, 0xD6916F, 0xFFFFEC, 0x2D81FF, 0xFFFFA9, 0xA6E700, 0xDEEFFF,
                        0xF99CAF, 0x3CCF93, 0xFFFFE9, 0xFFB220, 0xA6D3FF, 0xFF7BFF, 0xFFF462,
                        0xFFEEB6, 0xFFD336, 0xE75C63, 0xC7FDFF, 0xB8AEB9, 0xFFFFCF, 0xB3A2FF,
                        0xFFFEF2, 0xFA873C, 0x6FFF73, 0xFF6B63, 0xE5EBFE};
        s.gizmos[1] = {0xFF8C00, 0xFFBBA9, 0xBB5DFF, 0x68FCFF, 0xFFFF3C, 0x8B93A7, 0xFFDD00,
                       0xFF75F9, 0xE0FFAE, 0xFAEFFF, 0xFFFFFF, 0xFFFFAF, 0xFFFFFF};
        // Deuteranopia.
        s.objects[2] = {0xFF0729, 0xFFFF00, 0xF9FFFF, 0x00C4FF, 0x5FFFAE, 0x76ECFF, 0x00EEFF,
                        0xFFFFBF, 0xF276B1, 0xFF4C77, 0xFFFF00, 0xB3FFED, 0xFFC600, 0xAE96FF,
                        0x3BDE83, 0xF40006, 0xFFFFD1, 0x51A671, 0xEBF9FF, 0xA693A6, 0xFFFF00,
                        0xB7C8FF, 0xFFA600, 0xFFFFC2, 0x669BFF, 0xF57E00, 0x8DF596, 0xFFFFFD,
                        0x00FEFF, 0xE1CAC7, 0xFFFF00, 0xF28F89, 0x7FC0BD, 0x00C0FF, 0xFF8E00,
                        0xEFD8A8, 0xFFD900, 0xFF651C, 0xA5EAFA, 0xFF6F95, 0xF1E1AA, 0x9083FF,
                        0xF0F3FF, 0xFFE373, 0xFFFFDB, 0xCE69AB, 0xBDCAF1};
        s.gizmos[2] = {0xFFF900, 0xFFFF00, 0x9A548A, 0x98FFFF, 0xDAFFDF, 0x00A9FF, 0xBB9270,
                       0xB599FF, 0xF0FFBA, 0xD5FFFF, 0xFFFFC2, 0xFFFFEF, 0xFFFF00};
        // Tritanopia.
        s.objects[3] = {0xFF5A59, 0xFFCD00, 0x6ADEFF, 0xB0B5FF, 0xD2FF00, 0x5ECFFF, 0xB4AAA7,
                        0xF8FF00, 0xFFBFFF, 0xFF8D82, 0xF3FFF1, 0x3FCCAA, 0xB6DA76, 0xAA94FF,
                        0x92FFF4, 0xFF0000, 0xFFE2A2, 0xC1AF89, 0xEDFFFF, 0x00CF00, 0xFFA000,
                        0xB4B6CD, 0xE452FF, 0xFFFAA7, 0x768EFF, 0xFFC7FF, 0xBF95FA, 0xA7FDFE,
                        0xD8E200, 0xA1CE00, 0xF2FFFF, 0xFFB400, 0x00E200, 0xBE9FFF, 0xABFFFF,
                        0xFFD23E, 0xFF8845, 0xE71739, 0x989CF7, 0xE486DC, 0xF6E19D, 0xB1A5FF,
                        0xE2F8FF, 0xFFCFB0, 0x84F3C5, 0xFF93A3, 0xF8E9F4};
        s.gizmos[3] = {0xFF7400, 0xFE0000, 0x9F5EFF, 0x69E0FF, 0xBEF25D, 0x7C94FF, 0xFFCA00,
                       0xFF59B9, 0x00FFE5, 0xCCFFA8, 0x00FF00, 0xEEFFFF, 0xD4FFFF};
        // Go, info, warn, stop, neutral: Normal is the HUD's own palette.
        s.roles[0] = {RgbFromColour(palette::kGreen), RgbFromColour(palette::kBlue),
                      RgbFromColour(palette::kOrange), RgbFromColour(palette::kRed),
                      RgbFromColour(palette::kGrey)};
        // The role tables follow the enumerators' order Go, Info, Warn, Stop, Neutral, because
        // RoleColour indexes them with the enum value.
        s.roles[1] = {0x5FD0BD, 0x4A82F4, 0xFFAF32, 0xF03828, 0x76777C};
        s.roles[2] = {0x5AD6AA, 0x4981F5, 0xFFC200, 0xD83934, 0x767379};
        s.roles[3] = {0x36D979, 0x4F75D0, 0xFFBF57, 0xED454E, 0x897EA3};
        return s;
    }();
    return t;
}

size_t ModeIndex(ColourVisionMode mode) {
    const auto i = static_cast<size_t>(mode);
    // A value outside the four modes is treated as Normal. A negative one becomes a huge size_t in
    // the cast and takes the same way.
    return i < kModes ? i : 0;
}

}  // namespace

engine::Color ColourFromRgb(uint32_t rgb) {
    // Each cast keeps the low 8 bits after the shift: 0xFF963C gives 255, 150 and 60. Bits above
    // the 24th are dropped.
    return engine::Color::FromBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                    static_cast<uint8_t>(rgb));
}

uint32_t RgbFromColour(engine::Color c) {
    auto byte = [](float v) {
        // The clamp comes first, so a channel above 1 cannot spill into its neighbour's bits.
        // Rounding is to the nearest byte: 0.5 is 127.5 and becomes 128.
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

engine::Color ColourPalette::ObjectColour(ColourVisionMode mode, int kindId,
                                          engine::Color configured) {
    const std::vector<uint32_t>& table = Shipped().objects[ModeIndex(mode)];
    // The sign is tested before the cast to size_t. Normal always leaves here, its table being
    // empty, and so does a kind newer than the tables.
    if (kindId < 0 || static_cast<size_t>(kindId) >= table.size()) return configured;
    // The tables carry no alpha, so the configured one is put back.
    return ColourFromRgb(table[static_cast<size_t>(kindId)]).WithAlpha(configured.a);
}

engine::Color ColourPalette::GizmoTint(ColourVisionMode mode, GizmoType type) {
    const std::vector<GizmoType>& kinds = Tinted();
    const auto at = std::find(kinds.begin(), kinds.end(), type);
    const std::vector<uint32_t>& table = Shipped().gizmos[ModeIndex(mode)];
    // White as a multiplier leaves the picture's own colours as they are, so a kind outside the
    // list is untinted in every mode.
    if (at == kinds.end()) return engine::Color::White();
    return ColourFromRgb(table[static_cast<size_t>(at - kinds.begin())]);
}

int ColourPalette::ObjectKindCount() {
    // Counted on the Protanopia table, since Normal's is empty. This relies on the three other
    // modes having tables of equal length.
    return static_cast<int>(Shipped().objects[1].size());
}

const std::vector<uint32_t>& ColourPalette::ObjectTable(ColourVisionMode mode) {
    return Shipped().objects[ModeIndex(mode)];
}

const std::vector<uint32_t>& ColourPalette::GizmoTable(ColourVisionMode mode) {
    return Shipped().gizmos[ModeIndex(mode)];
}

const std::vector<GizmoType>& ColourPalette::TintedGizmos() {
    return Tinted();
}

const std::vector<UiRole>& ColourPalette::Roles() {
    // Keep this in enumerator order: RoleOf uses the table position to index this list, while
    // RoleColour uses the enum value.
    static const std::vector<UiRole> roles = {UiRole::Go, UiRole::Info, UiRole::Warn, UiRole::Stop,
                                              UiRole::Neutral};
    return roles;
}

const std::vector<uint32_t>& ColourPalette::RoleTable(ColourVisionMode mode) {
    return Shipped().roles[ModeIndex(mode)];
}

engine::Color ColourPalette::RoleColour(ColourVisionMode mode, UiRole role) {
    // There is no range check, so the role must be one of the enumerators.
    return ColourFromRgb(RoleTable(mode)[static_cast<size_t>(role)]);
}

std::optional<UiRole> ColourPalette::RoleOf(ColourVisionMode mode, engine::Color c) {
    const std::vector<uint32_t>& table = RoleTable(mode);
    const uint32_t rgb = RgbFromColour(c);
    // The match is exact, so a colour one byte off gives nullopt. If two roles shared a colour,
    // the earlier would win. The mode must be the one the colour was taken from, as the tables
    // differ between modes.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == rgb) return Roles()[i];
    return std::nullopt;
}

}  // namespace game
