#pragma once
// Clips everything below this element to its rectangle (the viewport of a
// scroll view); the pointer cannot reach the clipped parts either.

#include "engine/object.h"

namespace engine::ui {

class RectMask2D : public Component {};

}  // namespace engine::ui
