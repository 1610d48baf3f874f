/*
 * Fits each non-null target once at start, on devices that need it; a safe area that changes later
 * takes another call to Fit.
 */
#include "game/ui/safe_area_manager.h"

#include "engine/render/screen.h"
#include "game/core/device_query.h"
#include "game/ui/rect_transform_utils.h"

namespace game {

void SafeAreaManager::Start() {
    if (DeviceQuery::RequiresSafeArea()) Fit();
}

void SafeAreaManager::Fit() {
    for (engine::ui::RectTransform* target : SafeAreaTargets)
        if (target != nullptr)
            RectTransformUtils::MatchScreenRect(*target, engine::Screen::safeArea());
}

}  // namespace game
