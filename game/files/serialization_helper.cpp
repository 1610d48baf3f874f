/*
 * Converts lists of floats to texts and back, one element at a time and in order; reading is all
 * or nothing.
 */
#include "game/files/serialization_helper.h"

#include <charconv>
#include <cmath>

#include "game/numbers/number_text.h"

namespace game {

std::vector<std::string> SerializationHelper::ToStringList(const std::vector<float>& values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (float v : values) texts.push_back(FormatGeneral(v));
    return texts;
}

std::optional<std::vector<float>> SerializationHelper::ToFloatList(
    const std::vector<std::string>& texts) {
    std::vector<float> values;
    values.reserve(texts.size());
    for (const std::string& text : texts) {
        float v = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, v);
        // Trailing characters are refused: "1.5x" stops after three of its four characters.
        // from_chars also accepts "inf" and "nan", hence the finite check.
        if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
        values.push_back(v);
    }
    return values;
}

}  // namespace game
