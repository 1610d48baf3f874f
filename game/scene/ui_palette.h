#pragma once
// The colours the screens' texts and buttons share, so a dialog, a card and
// the info dialog cannot drift apart one shade at a time.

#include "engine/math.h"

namespace game::palette {

/// Dark text on light cards and dialogs.
inline constexpr engine::Color kInk = engine::Color::FromBytes(40, 44, 70);
/// Secondary text: versions, hints, "tap to close".
inline constexpr engine::Color kMuted = engine::Color::FromBytes(110, 120, 160);
/// Buttons: plain actions, going on, the main action, going back, leaving.
inline constexpr engine::Color kBlue = engine::Color::FromBytes(80, 130, 230);
inline constexpr engine::Color kGreen = engine::Color::FromBytes(70, 200, 110);
inline constexpr engine::Color kOrange = engine::Color::FromBytes(255, 175, 50);
inline constexpr engine::Color kGrey = engine::Color::FromBytes(120, 130, 170);
inline constexpr engine::Color kRed = engine::Color::FromBytes(225, 90, 90);
/// The dark dialogs' panel (idle income, bonus income, offers), and the pale
/// lavender of their secondary texts, which would vanish on white.
inline constexpr engine::Color kNight = engine::Color::FromBytes(34, 38, 72);
inline constexpr engine::Color kLavender = engine::Color::FromBytes(200, 204, 235);

}  // namespace game::palette
