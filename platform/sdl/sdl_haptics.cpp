#include "platform/sdl/sdl_haptics.h"

#include <SDL.h>

namespace platform {
namespace {

struct Rumble {
    uint16_t low;
    uint16_t high;
    uint32_t milliseconds;
};

// A tap, a knock and a thud: stronger and a little longer each.
Rumble RumbleOf(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light:
            return {0x2000, 0x5000, 30};
        case HapticImpact::Medium:
            return {0x6000, 0x9000, 50};
        case HapticImpact::Heavy:
            return {0xC000, 0xFFFF, 80};
    }
    return {0, 0, 0};
}

}  // namespace

SdlControllerHaptics::SdlControllerHaptics() {
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlControllerHaptics::~SdlControllerHaptics() {
    // After the window's SDL_Quit the controller is closed and freed already.
    if (!initialised_ || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlControllerHaptics::Controller() {
    if (!initialised_) return nullptr;
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE)
        return controller_;
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i)
        if (SDL_IsGameController(i) == SDL_TRUE) controller_ = SDL_GameControllerOpen(i);
    return controller_;
}

void SdlControllerHaptics::Play(HapticImpact impact) {
    SDL_GameController* controller = Controller();
    if (controller == nullptr) return;
    const Rumble r = RumbleOf(impact);
    // A controller without motors refuses; there is nothing to tell the player.
    (void)SDL_GameControllerRumble(controller, r.low, r.high, r.milliseconds);
}

}  // namespace platform
