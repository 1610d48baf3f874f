#pragma once
// A drag starts after the same distance under the finger on every screen:
// the event system's threshold (pixels) grows with the display's density.

#include "engine/object.h"

namespace game {

class EventSystemInit : public engine::Component {
public:
    void Awake() override;
    /// The threshold for `threshold` pixels on a screen of `dpi`: never
    /// less than it is, scaled from the 160 dpi it is meant for.
    static int ScaledDragThreshold(int threshold, float dpi);
};

}  // namespace game
