#pragma once
// Decides what the pointer (the first finger or the left mouse button) is
// on and sends it the pointer events: the topmost UI graphic under the
// pointer over every canvas, in drawing order, that can take the pointer
// (canvas groups may let it through), and from there up the hierarchy to
// the first object that handles each event. The pointer works like a
// finger: it is over something only while it is pressed.

#include <vector>

#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class Graphic;

class EventSystem {
public:
    explicit EventSystem(Scene& scene);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The event system of the running engine, or null.
    static EventSystem* current() { return current_; }

    /// Pointer movement, in output pixels, before a drag begins.
    int pixelDragThreshold = 10;
    /// Set once the threshold has been scaled for the display's density, so
    /// that a second scene on the same event system does not scale it again.
    bool dragThresholdScaled = false;

    // Pointer input, output pixels (origin top-left).
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    /// Mouse wheel at `screen`; `delta.y` > 0 scrolls up.
    void Scroll(Vec2 screen, Vec2 delta);

    /// The topmost graphic at a canvas point that takes the pointer, or null.
    Graphic* Raycast(Vec2 canvasPoint) const;
    /// The object of that graphic, or null.
    GameObject* RaycastObject(Vec2 canvasPoint) const;
    /// Whether a UI element lies under the output pixel (the universe takes no touch there).
    bool IsPointerOverUI(Vec2 screen) const;

    const PointerEventData& pointer() const { return data_; }

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    /// Deselects the old object and selects the new one (null: none).
    void SetSelectedGameObject(GameObject* object);

    /// The object, from `start` up, with an enabled component handling `Handler`.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* o = start; o != nullptr; o = o->transform().parent() != nullptr
                                                          ? &o->transform().parent()->gameObject()
                                                          : nullptr)
            if (HasHandler<Handler>(*o)) return o;
        return nullptr;
    }
    template <class Handler>
    static bool HasHandler(const GameObject& object) {
        for (const auto& c : object.components())
            if (c->isActiveAndEnabled() && !c->IsDestroying() &&
                dynamic_cast<Handler*>(c.get()) != nullptr)
                return true;
        return false;
    }
    /// Calls `fn` on every enabled `Handler` of `object`; false when it has none.
    template <class Handler, class Fn>
    static bool Execute(GameObject* object, Fn&& fn) {
        if (object == nullptr) return false;
        std::vector<Handler*> handlers;
        for (const auto& c : object->components())
            if (c->isActiveAndEnabled() && !c->IsDestroying())
                if (auto* h = dynamic_cast<Handler*>(c.get())) handlers.push_back(h);
        for (Handler* h : handlers) fn(*h);
        return !handlers.empty();
    }
    /// Execute on the first object from `start` up that handles `Handler`; returns it.
    template <class Handler, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
        GameObject* target = GetEventHandler<Handler>(start);
        Execute<Handler>(target, fn);
        return target;
    }

private:
    void UpdateHover(GameObject* hit);
    void ProcessDrag();
    void MoveTo(Vec2 screen);

    Scene& scene_;
    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;
    Ref<GameObject> selected_;
    static inline EventSystem* current_ = nullptr;
};

}  // namespace engine::ui
