#pragma once
// The player's accessibility choices, saved with the player: a colour-vision
// palette, each object's kind number on it, reduced motion, the size of the
// interface's text and a high-contrast HUD.

#include <cstdint>

#include "game/util/enum_traits.h"
#include "game/util/record_descriptor.h"

namespace game {

#define MV_COLOUR_VISION_MODES(X) X(Normal, 0) X(Protanopia, 1) X(Deuteranopia, 2) X(Tritanopia, 3)
MV_DESCRIBED_ENUM(ColourVisionMode, int32_t, MV_COLOUR_VISION_MODES);

struct AccessibilityData {
    game::ColourVisionMode ColourVision = game::ColourVisionMode::Normal;
    bool ShowKindNumbers = false;
    bool ReducedMotion = false;
    /// The interface's text and controls, 100 to 150.
    int32_t TextScalePercent = 100;
    bool HighContrastHud = false;

    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "AccessibilityData",
            {
                Field<&AccessibilityData::ColourVision>("ColourVision", "a"),
                Field<&AccessibilityData::ShowKindNumbers>("ShowKindNumbers", "b"),
                Field<&AccessibilityData::ReducedMotion>("ReducedMotion", "c"),
                Field<&AccessibilityData::TextScalePercent>("TextScalePercent", "d"),
                Field<&AccessibilityData::HighContrastHud>("HighContrastHud", "e"),
            }};
        return d;
    }
};

}  // namespace game
