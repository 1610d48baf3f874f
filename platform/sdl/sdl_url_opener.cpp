/*
 * Turns SDL_OpenURL's zero for success into true, and copies SDL's error text on failure.
 */
#include "platform/sdl/sdl_url_opener.h"

#include <SDL.h>

namespace platform {

bool SdlUrlOpener::Open(const std::string& url, std::string* error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    if (error != nullptr) *error = SDL_GetError();
    return false;
}

}  // namespace platform
