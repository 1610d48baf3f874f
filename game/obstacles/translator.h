#pragma once

#include <cstdint>

#include "engine/math.h"
#include "engine/object.h"
#include "game/util/enum_traits.h"

namespace game {

#define MV_TRANSLATOR_TYPES(X)                                      \
    /* Out to the end and back within one period. */                \
    X(PingPong, 0)                                                  \
    /* From the start to the end, then a jump back to the start. */ \
    X(Loop, 1)
MV_DESCRIBED_ENUM(TranslatorType, int32_t, MV_TRANSLATOR_TYPES);

/// Moves its object between where it was made and an offset from there, one
/// period every `Duration` seconds of game time. The start, the end and the
/// clock are read when the component wakes: build it on an inactive object
/// (as a template copy is) and activate that once it is placed and set up.
class Translator : public engine::Component {
public:
    /// Length of one period, game seconds.
    float Duration = 20;
    /// From the start position to the end position, local units.
    engine::Vec2 PositionOffset;
    TranslatorType Behavior = TranslatorType::PingPong;

    /// How far through its period, 0..1.
    float Progress() const { return progress; }
    /// Moves the part to phase `p` of its period and lets it run on from
    /// there (a set starts its movers at a random phase this way).
    void SetProgress(float p);

    engine::Vec2 StartPosition() const { return startPosition; }
    engine::Vec2 EndPosition() const { return endPosition; }

    void Awake() override;
    void Update() override;

private:
    void ApplyProgress(float p);

    /// Game time at which the current phase count began, seconds.
    double startTime = 0;
    float progress = 0;
    /// Offset length over Duration, units per second; informative only.
    float speed = 0;
    engine::Vec2 startPosition;
    engine::Vec2 endPosition;
};

}  // namespace game
