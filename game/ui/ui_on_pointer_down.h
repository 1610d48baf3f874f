#pragma once
// Calls its action when a pointer goes down on its element (besides
// whatever else the element does with the press, a button's click).

#include <functional>

#include "engine/object.h"
#include "engine/ui/event_handlers.h"

namespace game {

class UIOnPointerDown : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    /// Set with the scene; may be empty.
    std::function<void()> Action;

    void OnPointerDown(engine::ui::PointerEventData&) override {
        if (Action) Action();
    }
};

}  // namespace game
