#pragma once
// The two arrows at the edges of the object store's list: while a card worth
// acting on (one to unlock, to zap or to promote) lies scrolled out of view,
// an arrow at that edge points the way, and a tap on it scrolls the list there.

#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class ScrollRect;
}

namespace game {

class Game;
class ObjectStoreListItem;
class TutorialArrow;

class StoreArrowController : public engine::Component {
public:
    /// Seconds of the scroll to a card.
    static constexpr float kScrollTime = 0.5f;

    // Set with the scene.
    Game* game = nullptr;
    /// The object store's scroll view.
    engine::ui::ScrollRect* StoreScroll = nullptr;
    TutorialArrow* LeftArrow = nullptr;
    TutorialArrow* RightArrow = nullptr;
    /// What the arrows sit on; only their x moves.
    engine::Transform* LeftArrowAnchor = nullptr;
    engine::Transform* RightArrowAnchor = nullptr;
    /// The edges beyond which a card counts as out of view, viewport units
    /// (0 the screen's left edge, 1 its right) through the UI camera.
    engine::Vec2 ViewportLeft{0.1f, 0};
    engine::Vec2 ViewportRight{0.9f, 0};
    /// The farthest out an arrow may sit, viewport units.
    engine::Vec2 ScrollAreaLeft{0, 0};
    engine::Vec2 ScrollAreaRight{1, 0};
    float scrollTime = kScrollTime;

    /// The cards the arrows point at, or none.
    ObjectStoreListItem* LeftListItem = nullptr;
    ObjectStoreListItem* RightListItem = nullptr;

    /// From the UI manager's cold boot: refreshes on every promotion, Energy
    /// change and prestige, and once now.
    void ColdBoot();
    /// Finds the cards to point at, shows the arrow of each edge that has
    /// one and hides the other, and moves the arrows towards their cards.
    void RefreshArrows();
    /// The arrows' taps.
    void OnLeftArrowClicked();
    void OnRightArrowClicked();
    /// Scrolls the list so that `item` comes into view (its place in the
    /// list is its normalised scroll position).
    void ScrollToStoreItem(ObjectStoreListItem* item);
    /// The tutorial's layouts: the arrows show in the game layout only.
    /// Switches the controller's object (with the arrows under it); switched
    /// on again after the cold boot it refreshes at once.
    void SetArrowsAllowed(bool allowed);

    /// While an arrow points at a card, it refreshes every frame.
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    /// World x of a point in viewport units.
    float ViewportToWorldX(float viewportX) const;
    bool IsLiveItem(const ObjectStoreListItem* item) const;
    static void ShowOrHide(TutorialArrow* arrow, bool show);

    bool subscribed_ = false;
};

}  // namespace game
