#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

namespace platform {

bool ShowErrorMessageBox(const std::string& title, const std::string& message) {
    // SDL may be down already (a failed start closes the window first); the
    // box then opens a display connection of its own, or fails quietly.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    nullptr) == 0;
}

}  // namespace platform
