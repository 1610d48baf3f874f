#pragma once
// Short vibrations: a phone's haptics, a game controller's rumble on the desktop.

#include <cstdint>

namespace platform {

enum class HapticImpact : int32_t { Light, Medium, Heavy };

class Haptics {
public:
    virtual ~Haptics() = default;
    /// Plays one impact; without a device to play it on, nothing happens.
    virtual void Play(HapticImpact impact) = 0;
};

}  // namespace platform
