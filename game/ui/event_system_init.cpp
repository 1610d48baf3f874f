/*
 * Scales the drag threshold to the screen's density once per event system, which carries the flag
 * itself so that another component cannot scale it again.
 */
#include "game/ui/event_system_init.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/ui/event_system.h"

namespace game {

int EventSystemInit::ScaledDragThreshold(int threshold, float dpi) {
    // 10 pixels become 20 at 320 dpi; at 120 dpi the scaled 7 loses to 10.
    return std::max(threshold, static_cast<int>(static_cast<float>(threshold) * dpi / 160));
}

void EventSystemInit::Awake() {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (events == nullptr || events->dragThresholdScaled) return;
    events->dragThresholdScaled = true;
    events->pixelDragThreshold =
        ScaledDragThreshold(events->pixelDragThreshold, engine::Screen::dpi());
}

}  // namespace game
