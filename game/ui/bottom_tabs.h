#pragma once
// The bar of tabs along the bottom of the screen that open the lower panes
// and the full-screen stores. It marks the selected tab (wider, highlighted,
// icon raised, label shown) and remembers the one selected before. Which
// pane shows for a tab is the UI manager's business: it selects here, then
// updates the lower content.

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/util/enum_traits.h"

namespace engine::ui {
class HorizontalLayoutGroup;
}

namespace game {

class BottomTab;
class Game;
class ResourceDisplay;

#define MV_BOTTOM_TAB_NAMES(X) \
    X(None, 0)                 \
    X(Collection, 1)           \
    X(Store, 2)                \
    X(Powers, 3)               \
    X(Gizmos, 4)               \
    X(Objects, 5)

class BottomTabs : public engine::Component {
public:
    MV_ENUM_CLASS(TabName, int32_t, MV_BOTTOM_TAB_NAMES);

    /// How far the selected tab's icon rises, canvas units.
    static constexpr float tabIconVerticalOffset = 30;
    /// Seconds (real time) a tab takes to restyle.
    static constexpr float tabAnimationDuration = 0.2f;
    /// A tab's width while none is selected; the bar is this many times the
    /// number of tabs wide (canvas units).
    static constexpr float kTabWidth = 212.8875f;
    /// The selected tab's width and every tab's height (canvas units).
    static constexpr float kSelectedTabWidth = 276.75372f;
    static constexpr float kTabHeight = 125;

    Game* game = nullptr;
    /// Background colours of the selected tab and of the others (scene values).
    engine::Color TabSelectedColor = engine::Color::White();
    engine::Color TabInactiveColor = engine::Color::White();
    /// The tabs in bar order (set with the scene).
    std::vector<BottomTab*> Tabs;
    /// The crate bubble above the store tab (comes with the store; may be null).
    ResourceDisplay* StoreBubble = nullptr;
    /// The bar's layout.
    engine::ui::HorizontalLayoutGroup* HorizontalLayoutGroup = nullptr;

    TabName SelectedTabName() const { return selectedTabName; }
    TabName LastSelectedTabName() const { return lastSelectedTabName; }

    /// Restyles every tab for `tabName`, then remembers the tab selected
    /// until now as the previous one. Selecting the selected tab again still
    /// records it as the previous one.
    void SelectTab(TabName tabName);
    /// The first tab of that name, or null.
    BottomTab* FindTab(TabName tabName) const;
    /// Powers, Gizmos and Objects: the tabs whose panes show in the lower
    /// screen area (the others open full-screen stores).
    static bool IsBottomStoreTab(TabName tabName);
    /// The width of every tab but the selected one while `tabName` is
    /// selected (all the same width for None).
    float InactiveTabWidth(TabName tabName) const;

    /// At the end of the UI manager's cold boot.
    void ColdBoot();

    /// Badges are recounted once in this many frames (besides the events
    /// that change them), while no tutorial runs: a recount walks every list.
    static constexpr int kBadgeRecountFrames = 123;

    /// Recounts every tab's badge.
    void UpdateBadges();
    /// How many things in the tab the player can act on now. Objects: store
    /// cards ready to zap, ready to promote, or locked and unlockable.
    /// Gizmos: shop cards that can be bought now. Collection: kinds with an
    /// upgrade available. The power and store tabs count 0 until their
    /// screens are in the game.
    int32_t GetBadgeCount(TabName tabName) const;

    /// The crate bubble shows exactly while the saved flag is set.
    void UpdateCrateBubble();
    /// New daily deals: the bubble goes up, and stays up over restarts until
    /// the store is opened.
    void ShowCrateBubble();
    void HideCrateBubble();
    bool IsShowingCrateBubble() const;
    /// A tap on the bubble opens the store (which takes the bubble down).
    void OnStoreBubbleClicked();

    /// The periodic recount.
    void Update() override;

private:
    TabName selectedTabName = TabName::None;
    TabName lastSelectedTabName = TabName::None;
};

MV_ENUM_INFO(BottomTabs::TabName, "TabName", MV_BOTTOM_TAB_NAMES);

}  // namespace game
