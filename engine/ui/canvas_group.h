#pragma once
// Settings for a whole branch of the UI: an alpha that multiplies every
// graphic below, and switches for whether its controls can be used and
// whether it catches the pointer at all.

#include "engine/object.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    /// False: the controls below do not respond (they still catch the pointer).
    bool interactable = true;
    /// False: the pointer passes through everything below.
    bool blocksRaycasts = true;
    /// The groups above do not affect this one.
    bool ignoreParentGroups = false;

    /// The combined effect of every group from `object` up to the root.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State StateAt(const GameObject& object);
    /// `state` updated by the groups on `object` itself.
    static State Apply(State state, const GameObject& object);
};

}  // namespace engine::ui
