#pragma once
// Impacts as rumble on the first connected game controller. Without one, or
// with one that cannot rumble, an impact does nothing, silently.

#include "platform/haptics.h"

struct _SDL_GameController;

namespace platform {

class SdlControllerHaptics final : public Haptics {
public:
    SdlControllerHaptics();
    ~SdlControllerHaptics() override;
    SdlControllerHaptics(const SdlControllerHaptics&) = delete;
    SdlControllerHaptics& operator=(const SdlControllerHaptics&) = delete;

    void Play(HapticImpact impact) override;

private:
    /// The open controller, opening the first one attached if there is none
    /// (or the one there was has gone).
    _SDL_GameController* Controller();

    bool initialised_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace platform
