#pragma once

#include <cstdint>
#include <map>

namespace game {

/// A count per enumeration value; values never added count 0.
template <class E>
class EnumCounter {
public:
    int32_t Get(E value) const {
        auto it = counts_.find(value);
        return it == counts_.end() ? 0 : it->second;
    }
    void Add(E value, int32_t count = 1) { counts_[value] += count; }
    void Clear() { counts_.clear(); }

private:
    std::map<E, int32_t> counts_;
};

}  // namespace game
