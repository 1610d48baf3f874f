/*
 * Turns pointer input into UI events. A press finds the topmost graphic, updates hover and
 * selection, and records in data_ which object took the press and which would take a drag. Moves
 * and the release then work from those records, so a drag keeps going to its object wherever the
 * pointer is. Handlers receive data_ itself, so its fields have to be set before an event is sent
 * and cleared only after the last one that needs them.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

EventSystem::EventSystem(Scene& scene) : scene_(scene) {
    current_ = this;
}

EventSystem::~EventSystem() {
    // A newer event system may have taken over as current, and destroying an older one must not
    // clear it.
    if (current_ == this) current_ = nullptr;
}

Graphic* EventSystem::Raycast(Vec2 point) const {
    std::vector<Canvas*> canvases;
    Canvas::CollectSorted(scene_, canvases);
    std::vector<Canvas::Target> targets;
    // Canvases and targets both come back to front, so both loops run backwards and the first hit
    // is the frontmost.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        targets.clear();
        (*it)->CollectTargets(targets);
        for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
            // A graphic masked out at this point is skipped and the search goes on behind it.
            // Points on the clip's edge count as inside.
            if (t->clipped && !(point.x >= t->clip.xMin() && point.x <= t->clip.xMax() &&
                                point.y >= t->clip.yMin() && point.y <= t->clip.yMax()))
                continue;
            if (t->graphic->Raycast(point)) return t->graphic;
        }
    }
    return nullptr;
}

GameObject* EventSystem::RaycastObject(Vec2 point) const {
    Graphic* g = Raycast(point);
    return g != nullptr ? &g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 screen) const {
    return Raycast(Screen::ScreenToCanvas(screen)) != nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the handlers run, so they already see the new selection, and selecting the
    // same object again from one of them returns at once.
    selected_ = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::UpdateHover(GameObject* hit) {
    if (hit != nullptr && hit == data_.pointerEnter.Get()) return;
    if (hit == nullptr && hovered_.empty()) return;
    std::vector<GameObject*> now;
    for (GameObject* o = hit; o != nullptr;
         o = o->transform().parent() != nullptr ? &o->transform().parent()->gameObject() : nullptr)
        now.push_back(o);
    std::vector<GameObject*> before;
    for (const auto& r : hovered_)
        if (GameObject* o = r.Get()) before.push_back(o);
    data_.pointerEnter = hit;
    // The new chain is stored before any event goes out, so handlers see the finished state.
    hovered_.clear();
    for (GameObject* o : now) hovered_.emplace_back(o);
    // Only the difference between the chains is told. Moving from one button to another in the
    // same panel sends an exit to the first and an enter to the second, and nothing to the panel.
    for (GameObject* o : before)
        if (std::find(now.begin(), now.end(), o) == now.end())
            Execute<IPointerExitHandler>(o,
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    // Enters run from the root down, the reverse of the exits above.
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(before.begin(), before.end(), *it) == before.end())
            Execute<IPointerEnterHandler>(
                *it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::MoveTo(Vec2 screen) {
    Vec2 canvas = Screen::ScreenToCanvas(screen);
    // Must come before position is overwritten, since it is measured from the old one.
    data_.delta = canvas - data_.position;
    data_.position = canvas;
    data_.screenPosition = screen;
}

void EventSystem::PointerDown(Vec2 screen) {
    if (data_.pressed) PointerUp(screen);  // a lost release: finish the old press first
    MoveTo(screen);
    // The jump from the last known position to the press is not a movement of this press.
    data_.delta = {};
    data_.pressPosition = data_.position;
    data_.pressed = true;
    data_.dragging = false;
    data_.eligibleForClick = true;
    // Set before the handlers run, so one of them can clear it and let the next move begin a drag
    // at any distance.
    data_.useDragThreshold = true;
    data_.clickTime = Time::realtimeSinceStartup();

    GameObject* hit = RaycastObject(data_.position);
    UpdateHover(hit);

    // Pressing anything but the selected control deselects it (an input field loses focus).
    if (GetEventHandler<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);

    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // With no down handler in the chain, the click handler is recorded instead, so that PointerUp
    // has an object to match the release against.
    if (press == nullptr) press = GetEventHandler<IPointerClickHandler>(hit);
    data_.pointerPress = press;
    data_.rawPointerPress = hit;
    data_.pointerDrag = GetEventHandler<IDragHandler>(hit);
    Execute<IInitializePotentialDragHandler>(
        data_.pointerDrag.Get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::ProcessDrag() {
    GameObject* drag = data_.pointerDrag.Get();
    if (drag == nullptr) return;
    if (!data_.dragging) {
        const float pixels =
            Vec2::Distance(data_.position, data_.pressPosition) * Screen::PixelsPerUnit();
        // Positions are in canvas units but the threshold is in output pixels. At 2 pixels per
        // unit, 4 units make 8 pixels and stay below the default 10, while 5 units reach it and
        // begin the drag.
        if (data_.useDragThreshold && pixels < static_cast<float>(pixelDragThreshold)) return;
        data_.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    // A drag taken by another object (the scroll view behind a button) ends the press: no click.
    if (data_.pointerPress.Get() != drag) {
        // The press gets its up event now, and clearing pointerPress keeps PointerUp from sending
        // a second one.
        Execute<IPointerUpHandler>(data_.pointerPress.Get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        data_.eligibleForClick = false;
        data_.pointerPress = nullptr;
        data_.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerMove(Vec2 screen) {
    if (!data_.pressed) {
        data_.screenPosition = screen;
        data_.position = Screen::ScreenToCanvas(screen);
        return;
    }
    MoveTo(screen);
    UpdateHover(RaycastObject(data_.position));
    ProcessDrag();
}

void EventSystem::PointerUp(Vec2 screen) {
    if (!data_.pressed) return;
    MoveTo(screen);
    // A release at a new place counts as a last move, so it can still begin a drag and end the
    // press before the click is decided.
    if (data_.delta.x != 0 || data_.delta.y != 0) ProcessDrag();
    GameObject* hit = RaycastObject(data_.position);

    GameObject* press = data_.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    // The click needs the recorded press object to be the click handler under the release point,
    // so sliding off a button before letting go gives none.
    if (press != nullptr && press == clickHandler && data_.eligibleForClick)
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging)
        Execute<IEndDragHandler>(data_.pointerDrag.Get(),
                                 [&](IEndDragHandler& h) { h.OnEndDrag(data_); });

    // Cleared only now, so the up, click and end-drag handlers still see the press as it was.
    data_.pressed = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    UpdateHover(nullptr);  // a lifted finger is over nothing
}

void EventSystem::Scroll(Vec2 screen, Vec2 delta) {
    // Holds a value only while the scroll handlers run.
    data_.scrollDelta = delta;
    GameObject* hit = RaycastObject(Screen::ScreenToCanvas(screen));
    ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data_); });
    data_.scrollDelta = {};
}

}  // namespace engine::ui
