#include "game/ui/bottom_tabs.h"

#include "game/ui/bottom_tab.h"

namespace game {

void BottomTabs::SelectTab(TabName tabName) {
    const float others = InactiveTabWidth(tabName);
    for (BottomTab* tab : Tabs) {
        const bool selected = tab->TabName == tabName && tabName != TabName::None;
        tab->Restyle(selected, others, selected ? TabSelectedColor : TabInactiveColor);
    }
    lastSelectedTabName = selectedTabName;
    selectedTabName = tabName;
}

float BottomTabs::InactiveTabWidth(TabName tabName) const {
    const auto n = static_cast<float>(Tabs.size());
    // A bar of one tab has no others to share the room with.
    if (tabName == TabName::None || Tabs.size() < 2) return kTabWidth;
    return (n * kTabWidth - kSelectedTabWidth) / (n - 1);
}

BottomTab* BottomTabs::FindTab(TabName tabName) const {
    for (BottomTab* tab : Tabs)
        if (tab->TabName == tabName) return tab;
    return nullptr;
}

bool BottomTabs::IsBottomStoreTab(TabName tabName) {
    return tabName == TabName::Powers || tabName == TabName::Gizmos || tabName == TabName::Objects;
}

void BottomTabs::ColdBoot() {
    // The badge recounts (power activated, idle income collected) and the
    // crate bubble (daily deals reset) subscribe here once they exist.
    UpdateBadges();
}

}  // namespace game
