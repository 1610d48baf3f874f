#pragma once
// Keyboard play of the UI: Tab and Shift+Tab move a focus between the usable
// buttons under a root (the dialog on top, or the HUD), in reading order (top
// to bottom, then left to right), wrapping at the ends; Enter or Space press
// the focused button as a tap would; the arrow keys scroll the list the focus
// is in, or the first list that shows. The focus is the event system's
// selection, shown by a ring of two colours around the focused control, so
// it reads on light and on dark. A tap elsewhere takes the selection and the
// ring goes.

#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine::ui {

class RectTransform;
class ScrollRect;
class Selectable;

class FocusNavigator {
public:
    /// The ring's colours and thickness, canvas units.
    Color ringColor = Color::FromBytes(255, 214, 0);
    Color ringShadow = Color::FromBytes(10, 12, 30);
    float ringWidth = 6;
    float ringShadowWidth = 3;
    /// How far one press of an arrow key scrolls, in wheel steps.
    float scrollSteps = 6;

    /// The controls a focus can land on under `root`, in reading order:
    /// active, interactable, catching the pointer, on the screen and inside
    /// the window of the list they are in.
    static std::vector<Selectable*> Focusable(const Transform& root);

    /// Moves the focus to the next (or previous) control under `root`,
    /// wrapping; with none focused there, to the first (or last). Returns it,
    /// or null when `root` has none.
    Selectable* Move(const Transform& root, bool forward);
    /// Presses the focused control as a tap would (its click). False with
    /// no focus, or on a control that takes typing (Space and Enter are its).
    bool Press();
    /// Scrolls by `direction` (x: right, y: up) the list around the focus,
    /// or the first usable list under `root`. False when there is none.
    bool Scroll(const Transform& root, Vec2 direction);
    /// Drops a focus that is gone, hidden, no longer selected or no longer
    /// under `root`; keeps the ring on the focused control. Once a frame.
    void Refresh(const Transform& root);
    void Clear();

    /// The focused control, or null.
    Selectable* Focused() const;
    /// The ring's object (null until a first focus).
    GameObject* Ring() const { return ring_.Get(); }

private:
    void ShowRingOn(Selectable& target);
    void HideRing();
    GameObject& MakeRing(Scene& scene);

    Ref<Selectable> focused_;
    Ref<GameObject> ring_;
};

}  // namespace engine::ui
