#pragma once
// Base of the managers of the lower store lists (objects, powers, gizmos):
// a horizontal scroll view that the player can pull down to put away.

#include "engine/math.h"
#include "engine/tween/tween.h"
#include "game/core/base_manager.h"
#include "game/ui/bottom_tabs.h"

namespace engine::ui {
class ScrollRect;
struct ElasticStretch;
}  // namespace engine::ui

namespace game {

class HorizontalListManager : public BaseManager {
public:
    /// How far the list slides down on its way out (local units) and how
    /// long that takes (seconds, real time).
    static constexpr float kSwipeDownY = -600;
    static constexpr float kSwipeDownTime = 0.2f;
    /// How far the list must be pulled past its top edge (in the view's
    /// units, after the edge's resistance) for the release to put it away;
    /// a shorter pull springs back.
    static constexpr float kSwipeDownStretch = 60;

    /// The bottom tab whose pane holds this list (set with the scene).
    BottomTabs::TabName TabName = BottomTabs::TabName::None;
    /// The list's scroll view; it reports its pull past the edges (set with the scene).
    engine::ui::ScrollRect* ScrollRect = nullptr;

    /// Listens for the two ways to put the list away: a pull down past the
    /// list's top edge, and a downward drag in the universe past its threshold.
    void AddSwipeEvents();
    /// A pull past the top edge of at least kSwipeDownStretch, let go: the
    /// list goes away.
    void OnElasticStretch(const engine::ui::ElasticStretch& stretch);
    /// When this list's tab is selected: the lower HUD makes way and the list
    /// slides down out of sight.
    void SwipeDown();
    /// When this list's tab is selected: the tab bar shows no tab at once,
    /// the list slides down, and once it is gone every tab is deselected (the
    /// list then waits in its hidden pane at its own place again).
    void SwipeDownHide();

private:
    bool IsSelected() const;
    /// Makes way with the lower HUD and starts the slide.
    engine::Tween SlideDown();

    /// Where the scroll view rests in its pane (recorded at the first slide).
    engine::Vec2 restPosition{};
    bool hasRestPosition = false;
};

}  // namespace game
