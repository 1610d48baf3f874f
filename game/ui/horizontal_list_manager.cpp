#include "game/ui/horizontal_list_manager.h"

#include "engine/ui/scroll_rect.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"

namespace game {

void HorizontalListManager::AddSwipeEvents() {
    if (ScrollRect != nullptr)
        ScrollRect->onElasticStretch.AddListener([this](const engine::ui::ElasticStretch& s) { OnElasticStretch(s); });
    game->EventManager->onUniverseLowerDragThresholdReached.Subscribe(this, &HorizontalListManager::SwipeDownHide);
}

void HorizontalListManager::OnElasticStretch(const engine::ui::ElasticStretch& stretch) {
    if (stretch.edge == engine::ui::ScrollEdge::Top && stretch.released) SwipeDownHide();
}

}  // namespace game
