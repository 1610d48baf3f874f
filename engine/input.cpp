/*
 * Turns platform events into state that game code can poll. The frame loop calls BeginFrame to
 * clear the one-frame values, then Apply for each input event; held keys, the held pointer and its
 * position carry over between frames.
 */
#include "engine/input.h"

namespace engine {

// Codes outside 0..511 share slot 0: 511 keeps its own slot, 512 maps to 0.
int Input::Index(platform::Key key) {
    int k = static_cast<int>(key);
    return k >= 0 && k < 512 ? k : 0;
}

bool Input::GetKeyDown(platform::Key key) {
    return down_[static_cast<size_t>(Index(key))];
}
bool Input::GetKey(platform::Key key) {
    return held_[static_cast<size_t>(Index(key))];
}
bool Input::GetKeyUp(platform::Key key) {
    return up_[static_cast<size_t>(Index(key))];
}

void Input::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    pointerDown_ = false;
    pointerUp_ = false;
    wheel_ = 0;
    typed_.clear();
}

void Input::Apply(const platform::PlatformEvent& e) {
    using T = platform::PlatformEvent::Type;
    auto k = static_cast<size_t>(Index(e.key));
    switch (e.type) {
        case T::KeyDown:
            // A repeated KeyDown for a held key is not a new press.
            if (!held_[k]) down_[k] = true;
            held_[k] = true;
            break;
        case T::KeyUp:
            held_[k] = false;
            // Down and up flags can both be set when a tap fits in one frame.
            up_[k] = true;
            break;
        case T::PointerDown:
            pointerDown_ = true;
            pointerHeld_ = true;
            pointerPosition_ = {e.x, e.y};
            break;
        case T::PointerMove:
            pointerPosition_ = {e.x, e.y};
            break;
        case T::PointerUp:
            pointerUp_ = true;
            pointerHeld_ = false;
            pointerPosition_ = {e.x, e.y};
            break;
        case T::Wheel:
            wheel_ += e.y;
            break;
        case T::TextInput:
            typed_ += e.text;
            break;
        default:
            break;
    }
}

void Input::Reset() {
    BeginFrame();
    held_.fill(false);
    pointerHeld_ = false;
    pointerPosition_ = {};
}

}  // namespace engine
