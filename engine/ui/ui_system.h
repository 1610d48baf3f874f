#pragma once
// The UI system: an engine module that feeds the pointer (window pixels,
// mapped through the letterboxed canvas) and typed text to the event
// system, and after the frame's updates places the rect transforms and
// runs the layout groups, so that drawing and the next frame's pointer
// tests see the same layout. Only what changed since the last pass is
// placed and laid out again (see RectTransform and LayoutRebuilder): the
// result is the same as placing and laying out everything every frame.

#include <vector>

#include "engine/engine.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

class Canvas;

class UISystem final : public EngineModule {
public:
    UISystem(Scene& scene, platform::Backend& backend);
    ~UISystem() override;

    /// The UI system of the running engine, or null.
    static UISystem* Current() { return current_; }

    EventSystem& eventSystem() { return events_; }

    void OnPlatformEvent(const platform::PlatformEvent& event) override;
    void LateTick() override;
    /// Places the rect transforms and runs the layout now, where anything
    /// changed (tests call it after building a UI, before the first frame).
    void UpdateLayout();

private:
    Scene& scene_;
    platform::Backend& backend_;
    EventSystem events_;
    std::vector<Canvas*> canvases_;
    static inline UISystem* current_ = nullptr;
};

}  // namespace engine::ui
