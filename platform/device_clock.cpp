/*
 * Reads the system clock as fractional seconds, so the sub-second part is kept.
 */
#include "platform/device_clock.h"

#include <chrono>

namespace platform {

double SystemDeviceClock::UtcNowSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
