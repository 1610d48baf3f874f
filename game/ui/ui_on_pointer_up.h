#pragma once
// Calls its action when the pointer that went down on its element comes up,
// wherever it is by then.

#include <functional>

#include "engine/object.h"
#include "engine/ui/event_handlers.h"

namespace game {

class UIOnPointerUp : public engine::Component, public engine::ui::IPointerUpHandler {
public:
    /// Set with the scene; may be empty.
    std::function<void()> Action;

    void OnPointerUp(engine::ui::PointerEventData&) override {
        if (Action) Action();
    }
};

}  // namespace game
