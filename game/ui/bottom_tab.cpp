/*
 * Gives one tab its selected or plain look and keeps its badge in step with a count. The bar
 * drives both: its SelectTab calls Restyle and its UpdateBadges calls SetBadgeCount. Clicks are
 * acted on here only while the tab's button is not interactable, and the hint then goes through
 * the bar to the UI manager.
 */
#include "game/ui/bottom_tab.h"

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game.h"
#include "game/ui/ui_badge.h"
#include "game/ui/ui_manager.h"

namespace game {

void BottomTab::Restyle(bool selected, float width, engine::Color color) {
    const float duration = BottomTabs::tabAnimationDuration;
    if (TabImage != nullptr) TabImage->color = color;
    if (TabRoot != nullptr) {
        // The tween outlives this call, so its lambdas capture the rectangle's pointer by value.
        // The earlier tween is killed first, or two would write the size at once.
        engine::ui::RectTransform* root = TabRoot;
        engine::Tweens::Kill(*root);
        const engine::Vec2 size{selected ? BottomTabs::kSelectedTabWidth : width,
                                BottomTabs::kTabHeight};
        engine::Tweens::To<engine::Vec2>(
            engine::TweenTarget(*root), [root] { return root->sizeDelta(); },
            [root](engine::Vec2 s) { root->SetSizeDelta(s); }, size, duration);
    }
    if (IconRoot != nullptr) {
        // A quick second selection must not leave the icon halfway.
        engine::Tweens::Kill(*IconRoot);
        // Starting from 0 gives the full rise of 30 units; a deselected icon goes down from
        // wherever it stands.
        if (selected) IconRoot->SetLocalPosition({0, 0});
        engine::Tweens::LocalMoveY(*IconRoot, selected ? BottomTabs::tabIconVerticalOffset : 0,
                                   duration);
    }
    if (TabIcon != nullptr) TabIcon->sprite = selected ? IconSpriteOn : IconSpriteOff;
    if (LabelRoot != nullptr) LabelRoot->SetActive(selected);
}

void BottomTab::SetBadgeCount(int32_t count) {
    // Before the first call the optional is empty and equals no number, so a first count of 0
    // still gets through and hides the badge.
    if (_badgeCount == count) return;
    _badgeCount = count;
    if (count <= 0) {
        if (ShineRoot != nullptr) {
            engine::Tweens::Kill(ShineRoot->transform());
            ShineRoot->SetActive(false);
        }
        if (Badge != nullptr) Badge->gameObject().SetActive(false);
        return;
    }
    if (ShineRoot != nullptr) {
        ShineRoot->SetActive(true);
        engine::Transform& shine = ShineRoot->transform();
        // A count that changes again within 0.45 s restarts the sweep from its first position.
        engine::Tweens::Kill(shine);
        shine.SetLocalPosition({kShineFromX, 0});
        engine::Tweens::LocalMove(shine, {kShineToX, 0}, kShineTime);
    }
    if (Badge != nullptr) {
        Badge->gameObject().SetActive(true);
        Badge->SetCount(count);
    }
}

bool BottomTab::IsLocked() const {
    const auto* button = gameObject().GetComponent<engine::ui::Button>();
    // A tab without a button component counts as not locked.
    return button != nullptr && !button->interactable();
}

void BottomTab::OnPointerClick(engine::ui::PointerEventData&) {
    if (!IsLocked() || LockedHint.empty()) return;
    // A locked tab that does nothing reads as broken: say what it waits for.
    const BottomTabs* bar = gameObject().GetComponentInParent<BottomTabs>();
    if (bar != nullptr && bar->game != nullptr && bar->game->UIManager != nullptr)
        bar->game->UIManager->ShowTabHint(*this);
}

}  // namespace game
