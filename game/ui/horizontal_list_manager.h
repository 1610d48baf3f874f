#pragma once
// Base of the managers of the lower store lists (objects, powers, gizmos):
// a horizontal scroll view that the player can pull down to put away.

#include "game/core/base_manager.h"

namespace engine::ui {
class ScrollRect;
struct ElasticStretch;
}

namespace game {

class HorizontalListManager : public BaseManager {
public:
    /// The list's scroll view; it reports its pull past the edges (set with the scene).
    engine::ui::ScrollRect* ScrollRect = nullptr;

    /// Listens for the two ways to put the list away: a pull down past the
    /// list's top edge, and a downward drag in the universe past its threshold.
    void AddSwipeEvents();
    /// A pull past the top edge, let go: the list goes away.
    void OnElasticStretch(const engine::ui::ElasticStretch& stretch);
    /// Puts the list away when it is the one showing. Which list shows is the
    /// bottom tabs' choice; without them there is no other place to go, so
    /// the list stays.
    virtual void SwipeDownHide() {}
};

}  // namespace game
