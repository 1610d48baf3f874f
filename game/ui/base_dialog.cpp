/*
 * Showing and hiding switch the game object's active state, tell the UI manager, and run two
 * tweens, one on the panel's scale and one on the background's alpha. Each tween is registered
 * under the object it changes, which lets a later Show or Hide find and kill it. Show starts both
 * from fixed values, while Hide puts an interrupted one at its resting value before deactivating.
 */
#include "game/ui/base_dialog.h"

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/game.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Any earlier fade is killed first, otherwise two tweens would write the same alpha. The start
// value is set at once, so the first frame is already right.
void FadeBackground(engine::ui::Image* background, float from, float to) {
    if (background == nullptr) return;
    engine::Tweens::Kill(*background);
    background->color = background->color.WithAlpha(from);
    engine::Tweens::To<float>(
        engine::TweenTarget(*background), [background] { return background->color.a; },
        [background](float a) { background->color = background->color.WithAlpha(a); }, to,
        BaseDialog::showDuration)
        .SetEase(engine::Ease::OutQuart);
}

UIManager* UIOf(const Game* game) {
    return game != nullptr ? game->UIManager : nullptr;
}

}  // namespace

void BaseDialog::ColdBoot() {
    if (CloseButton != nullptr) CloseButton->onClick.AddListener([this] { Hide(); });
    // Hide is virtual, so a derived dialog's own Hide runs here, during the cold boot.
    if (HideOnInitialize) Hide();
}

engine::Transform* BaseDialog::Panel() const {
    return transform().childCount() == 0 ? nullptr : transform().GetChild(0);
}

void BaseDialog::Show() {
    gameObject().SetActive(true);
    // Drawn over every dialog already open, and first in line for the back key.
    transform().SetAsLastSibling();
    if (UIManager* ui = UIOf(game)) ui->OnDialogShown(*this);
    if (DoBackgroundFadeEffect)
        FadeBackground(gameObject().GetComponent<engine::ui::Image>(), 0, opacityFactor);
    engine::Transform* panel = Panel();
    if (panel == nullptr) return;
    engine::Tweens::Kill(*panel);
    panel->SetLocalScale(kPopInScale);
    engine::Tweens::Scale(*panel, {1, 1}, showDuration).SetEase(engine::Ease::OutBack);
}

void BaseDialog::Show(bool show) {
    if (show)
        Show();
    else
        Hide();
}

void BaseDialog::Hide() {
    // Closed during its pop-in, the dialog must not come back half-sized or
    // half-dark the next time, nor leave an animation running on it.
    if (engine::Transform* panel = Panel()) {
        // The scale is reset only if a tween was really cut short; a panel at rest keeps its
        // scale.
        if (engine::Tweens::Kill(*panel) > 0) panel->SetLocalScale(1);
    }
    if (auto* background = gameObject().GetComponent<engine::ui::Image>()) {
        if (engine::Tweens::Kill(*background) > 0 && DoBackgroundFadeEffect)
            background->color = background->color.WithAlpha(opacityFactor);
    }
    gameObject().SetActive(false);
    if (UIManager* ui = UIOf(game)) ui->OnDialogHidden(*this);
}

// Only the alpha changes: the dialog stays active until Hide is called, and a Hide during this
// fade puts the alpha back to 0.7.
void BaseDialog::FadeOutBackground() {
    FadeBackground(gameObject().GetComponent<engine::ui::Image>(), opacityFactor, 0);
}

bool BaseDialog::OnBack() {
    Hide();
    return true;
}

bool BaseDialog::IsShowing() const {
    return gameObject().activeSelf();
}

}  // namespace game
