#pragma once
// One tab of the bottom bar: its rectangle (whose width animates), the
// background, the icon that rises when selected, the label shown only when
// selected, and the badge with its shine.

#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "game/ui/bottom_tabs.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class UIBadge;

class BottomTab : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    BottomTabs::TabName TabName = BottomTabs::TabName::None;
    /// Set with the scene. TabContent makes the tab present in the bar
    /// (hidden, the tab leaves it); LabelRoot may be null.
    engine::ui::RectTransform* TabRoot = nullptr;
    engine::GameObject* ShineRoot = nullptr;
    engine::GameObject* TabContent = nullptr;
    engine::GameObject* LabelRoot = nullptr;
    engine::Transform* IconRoot = nullptr;
    engine::ui::Image* TabImage = nullptr;
    engine::ui::Image* TabIcon = nullptr;
    UIBadge* Badge = nullptr;
    const engine::Sprite* IconSpriteOn = nullptr;
    const engine::Sprite* IconSpriteOff = nullptr;
    /// What the player is told on tapping the tab while it does not open
    /// (its button not interactable); empty: nothing.
    std::string LockedHint;

    /// The tab's button does not answer taps.
    bool IsLocked() const;
    /// A tap on a locked tab shows its hint.
    void OnPointerClick(engine::ui::PointerEventData& data) override;

    /// The selected look (background `color`, width kSelectedTabWidth, icon
    /// raised, label shown) or the plain one (`width`, icon down, no label),
    /// animated over tabAnimationDuration.
    void Restyle(bool selected, float width, engine::Color color);

    /// Where the shine starts and ends its sweep across the tab (local x),
    /// and how long one sweep takes (seconds, real time).
    static constexpr float kShineFromX = 60;
    static constexpr float kShineToX = -60;
    static constexpr float kShineTime = 0.45f;

    /// Shows `count` on the badge: above 0 the badge shows it and the shine
    /// sweeps once across the tab; 0 or less hides both. The count shown
    /// already changes nothing (no second sweep).
    void SetBadgeCount(int32_t count);
    /// The count last shown; empty before the first.
    std::optional<int32_t> BadgeCount() const { return _badgeCount; }

private:
    std::optional<int32_t> _badgeCount;
};

}  // namespace game
