#pragma once
// The colours of objects and gizmos in each colour-vision mode. Normal is the
// configuration's colours and the gizmos' own tints, unchanged; the other
// modes replace them with colours chosen so that every pair of kinds that can
// meet on screen stays apart for that viewer (apps/mergeverse-colours checks
// it; docs/accessibility.md has the figures).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "game/accessibility/accessibility_options.h"
#include "game/gizmos/gizmo_type.h"

namespace game {

/// What a HUD colour says, for the buttons, meters and texts whose colour
/// carries a meaning: going on, a plain action, the main action or a price,
/// leaving, going back.
enum class UiRole { Go, Info, Warn, Stop, Neutral };

class ColourPalette {
public:
    /// The colour of object kind `kindId` in `mode`; `configured` is the
    /// configuration's colour, which Normal returns as it is (as does any mode
    /// for a kind the tables do not know). Alpha is always `configured`'s.
    static engine::Color ObjectColour(ColourVisionMode mode, int kindId, engine::Color configured);

    /// The tint of a gizmo kind in `mode` (opaque). The firing gizmos
    /// (flywheel, pulse lazer, sonic pulse, seeker) carry their colours in
    /// their sprites: white in Normal, a multiplier of those in the others.
    static engine::Color GizmoTint(ColourVisionMode mode, GizmoType type);

    /// Number of object kinds the tables hold.
    static int ObjectKindCount();

    /// The table of `mode` as 0xRRGGBB values, one per kind (empty for Normal).
    static const std::vector<uint32_t>& ObjectTable(ColourVisionMode mode);

    /// The tint table of `mode`, indexed by GizmoTintIndex.
    static const std::vector<uint32_t>& GizmoTable(ColourVisionMode mode);

    /// The gizmo kinds whose templates are tinted, in table order.
    static const std::vector<GizmoType>& TintedGizmos();

    /// The colour of `role` in `mode` (opaque). Normal is game/scene/ui_palette.h's.
    static engine::Color RoleColour(ColourVisionMode mode, UiRole role);
    /// Every role, in table order.
    static const std::vector<UiRole>& Roles();
    /// The role table of `mode` as 0xRRGGBB values, in Roles() order.
    static const std::vector<uint32_t>& RoleTable(ColourVisionMode mode);
    /// The role whose colour in `mode` is `c`'s, to the byte (alpha ignored).
    static std::optional<UiRole> RoleOf(ColourVisionMode mode, engine::Color c);
};

/// 0xRRGGBB as an opaque colour.
engine::Color ColourFromRgb(uint32_t rgb);
/// An opaque colour as 0xRRGGBB (rounded to bytes).
uint32_t RgbFromColour(engine::Color c);

}  // namespace game
