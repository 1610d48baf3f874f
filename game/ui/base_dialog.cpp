#include "game/ui/base_dialog.h"

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {
namespace {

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

}  // namespace

void BaseDialog::ColdBoot() {
    if (CloseButton != nullptr) CloseButton->onClick.AddListener([this] { Hide(); });
    if (HideOnInitialize) Hide();
}

void BaseDialog::Show() {
    gameObject().SetActive(true);
    if (DoBackgroundFadeEffect)
        FadeBackground(gameObject().GetComponent<engine::ui::Image>(), 0, opacityFactor);
    if (transform().childCount() == 0) return;
    engine::Transform& panel = *transform().GetChild(0);
    engine::Tweens::Kill(panel);
    panel.SetLocalScale(0.8f);
    engine::Tweens::Scale(panel, {1, 1}, showDuration).SetEase(engine::Ease::OutBack);
}

void BaseDialog::Show(bool show) {
    if (show)
        Show();
    else
        Hide();
}

void BaseDialog::Hide() {
    gameObject().SetActive(false);
}

void BaseDialog::FadeOutBackground() {
    FadeBackground(gameObject().GetComponent<engine::ui::Image>(), opacityFactor, 0);
}

bool BaseDialog::IsShowing() const {
    return gameObject().activeSelf();
}

}  // namespace game
