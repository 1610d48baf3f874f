#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

namespace platform {

bool ShowErrorMessageBox(const std::string& title, const std::string& message) {
    // A run told to have no display (tests, CI) must not stop at a box that
    // opens on whatever display the environment names anyway.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver != nullptr &&
        (SDL_strcasecmp(driver, "dummy") == 0 || SDL_strcasecmp(driver, "offscreen") == 0))
        return false;
    // SDL may be down already (a failed start closes the window first); the
    // box then opens a display connection of its own, or fails quietly.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    nullptr) == 0;
}

}  // namespace platform
