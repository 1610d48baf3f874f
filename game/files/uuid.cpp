#include "game/files/uuid.h"

#include <random>

namespace game {

std::string GenerateUuid() {
    // Ids must differ between installs even with a fixed game seed, so they
    // come from the system's entropy, not the game's random stream.
    static std::random_device device;
    static std::mt19937_64 rng((static_cast<uint64_t>(device()) << 32) ^ device());
    uint64_t hi = rng();
    uint64_t lo = rng();
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    static const char* hex = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (int i = 15; i >= 0; --i) {
        s += hex[(hi >> (i * 4)) & 0xF];
        if (i == 8 || i == 4) s += '-';
    }
    s += '-';
    for (int i = 15; i >= 0; --i) {
        s += hex[(lo >> (i * 4)) & 0xF];
        if (i == 12) s += '-';
    }
    return s;
}

}  // namespace game
