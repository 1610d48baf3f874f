/*
 * Evaluates a piecewise curve: construction sorts the keys by time, and Evaluate relies on that
 * order to find the two keys around a time and blend their values and tangents.
 */
#include "game/universe/keyframe_curve.h"

#include <algorithm>

namespace game {

KeyframeCurve::KeyframeCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::sort(keys_.begin(), keys_.end(),
              [](const Key& a, const Key& b) { return a.time < b.time; });
}

KeyframeCurve KeyframeCurve::Flat(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Key> keys;
    for (auto [t, v] : points) keys.push_back({t, v, 0, 0});
    return KeyframeCurve(std::move(keys));
}

float KeyframeCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two returns above leave a time strictly between the first and last key, so the scan
    // stops inside the list.
    size_t i = 1;
    while (keys_[i].time < time) ++i;
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float t = (time - a.time) / dt;
    float t2 = t * t;
    float t3 = t2 * t;
    // Halfway between flat keys valued 0 and 10, h00 and h01 are both 0.5, giving 5.
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace game
