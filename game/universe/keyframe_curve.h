#pragma once
// A value over time given by keys with tangents (cubic Hermite between
// neighbouring keys). Outside its keys it holds the first or last value.

#include <initializer_list>
#include <utility>
#include <vector>

namespace game {

class KeyframeCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    KeyframeCurve() = default;
    explicit KeyframeCurve(std::vector<Key> keys);

    /// Keys with flat tangents at the given (time, value) points.
    static KeyframeCurve Flat(std::initializer_list<std::pair<float, float>> points);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;  // by rising time
};

}  // namespace game
