#include "game/ui/bottom_tab.h"

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

void BottomTab::Restyle(bool selected, float width, engine::Color color) {
    const float duration = BottomTabs::tabAnimationDuration;
    if (TabImage != nullptr) TabImage->color = color;
    if (TabRoot != nullptr) {
        engine::ui::RectTransform* root = TabRoot;
        engine::Tweens::Kill(*root);
        const engine::Vec2 size{selected ? BottomTabs::kSelectedTabWidth : width, BottomTabs::kTabHeight};
        engine::Tweens::To<engine::Vec2>(
            engine::TweenTarget(*root), [root] { return root->sizeDelta(); },
            [root](engine::Vec2 s) { root->SetSizeDelta(s); }, size, duration);
    }
    if (IconRoot != nullptr) {
        // A quick second selection must not leave the icon halfway.
        engine::Tweens::Kill(*IconRoot);
        if (selected) IconRoot->SetLocalPosition({0, 0});
        engine::Tweens::LocalMoveY(*IconRoot, selected ? BottomTabs::tabIconVerticalOffset : 0, duration);
    }
    if (TabIcon != nullptr) TabIcon->sprite = selected ? IconSpriteOn : IconSpriteOff;
    if (LabelRoot != nullptr) LabelRoot->SetActive(selected);
}

}  // namespace game
