// libFuzzer target: any datagram read as a time server's answer. Nothing may
// crash; an answer of 48 bytes or more always gives a finite time that the
// transmit timestamp alone decides, and a shorter one never does.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ntp_udp_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto t = platform::ParseNtpAnswer(data, size, &error);
    if (size < 48) {
        if (t || error.empty()) __builtin_trap();
        return 0;
    }
    if (!t || !std::isfinite(*t)) __builtin_trap();
    // Every other byte may be anything: the time stays the same.
    std::vector<uint8_t> other(data, data + size);
    for (size_t i = 0; i < size; ++i)
        if (i < 40 || i >= 48) other[i] = static_cast<uint8_t>(~other[i]);
    auto again = platform::ParseNtpAnswer(other.data(), other.size(), &error);
    if (!again || *again != *t) __builtin_trap();
    return 0;
}
