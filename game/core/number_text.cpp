/*
 * Formats numbers with std::to_chars; the separate float overload keeps 0.1f as "0.1" instead of
 * widening it to "0.10000000149011612".
 */
#include "game/core/number_text.h"

#include <charconv>

namespace game {

std::string FormatGeneral(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string FormatGeneral(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

}  // namespace game
