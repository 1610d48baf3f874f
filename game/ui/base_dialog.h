#pragma once
// Base of every dialog: shown with a pop-in of its panel (its first child)
// over a darkened background (its own image, if it has one), hidden at once.
// The background takes every touch, so nothing behind an open dialog answers
// the finger. Open dialogs stack: the one shown last draws on top and is the
// one Escape (the back key) closes.

#include "engine/object.h"

namespace engine::ui {
class Button;
}

namespace game {

class Game;

class BaseDialog : public engine::Component {
public:
    /// Alpha of the darkened background once faded in.
    static constexpr float opacityFactor = 0.7f;
    /// Seconds of the pop-in and the background fade.
    static constexpr float showDuration = 0.35f;
    /// The panel's scale when the pop-in starts.
    static constexpr float kPopInScale = 0.8f;

    Game* game = nullptr;
    /// Hides the dialog when pressed (set with the scene, may be null).
    engine::ui::Button* CloseButton = nullptr;
    /// The cold boot hides the dialog.
    bool HideOnInitialize = true;
    /// Show fades the background in; false keeps it as laid out.
    bool DoBackgroundFadeEffect = true;

    /// Once, from the UI manager's cold boot: wires the close button, hides.
    virtual void ColdBoot();
    /// Activates the dialog on top of the others, fades its background in
    /// and pops its panel in (scale 0.8 to 1 with OutBack).
    virtual void Show();
    void Show(bool show);
    /// Deactivates the dialog at once; a pop-in or fade under way stops
    /// where it would have ended.
    virtual void Hide();
    /// Fades the background out (used by dialogs before they hide themselves).
    void FadeOutBackground();
    /// What the back key does with the dialog on top: hides it. A dialog
    /// that must be answered (a forced upgrade) stays. Returns whether the
    /// dialog closed.
    virtual bool OnBack();

    bool IsShowing() const;

private:
    /// The panel that pops in (the first child), or null.
    engine::Transform* Panel() const;
};

}  // namespace game
