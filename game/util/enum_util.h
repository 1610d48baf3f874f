#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/util/enum_traits.h"

namespace game {

class EnumUtil {
public:
    /// The value with exactly that name (letter case counts) or of that
    /// decimal number; none for anything else.
    template <DescribedEnum E>
    static std::optional<E> ParseEnum(std::string_view text) {
        return EnumParse<E>(text);
    }
    /// Every named value in declaration order.
    template <DescribedEnum E>
    static std::vector<E> GetValues() {
        return EnumValues<E>();
    }
};

}  // namespace game
