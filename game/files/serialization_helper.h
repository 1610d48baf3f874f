#pragma once
// The income graph keeps its points as decimal texts in the save; these
// convert between those texts and 32-bit floats.

#include <optional>
#include <string>
#include <vector>

namespace game {

class SerializationHelper {
public:
    /// Each value as the shortest decimal text that reads back to the same float.
    static std::vector<std::string> ToStringList(const std::vector<float>& values);
    /// Each text read as a 32-bit float (decimal or exponent form, as written
    /// by ToStringList or by hand). nullopt when any text is not a whole
    /// finite number.
    static std::optional<std::vector<float>> ToFloatList(const std::vector<std::string>& texts);
};

}  // namespace game
