#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "game/config/config_records.h"
#include "game/universe/keyframe_curve.h"

namespace engine {
class Sprite;
}

namespace game {

class Game;

/// One background picture, shown over a range of the zoom's progress (the
/// best kind's id, gliding during a zoom): it fades by its curve and grows
/// from `ScaleStart` to `ScaleEnd` across its range.
class UniverseBackground : public engine::Component {
public:
    /// What the renderer draws.
    struct ImageValues {
        bool visible = false;
        const engine::Sprite* sprite = nullptr;  ///< null until first shown, or when not registered
        float alpha = 0;
    };

    game::Game* Game = nullptr;
    ImageValues BackgroundImage;
    UniverseBackgroundConfig Config;
    /// Alpha over the progress through the range (0..1); a template value.
    KeyframeCurve FadeCurve;
    /// Scale over the progress through the range, built at Initialize.
    KeyframeCurve ScaleCurve;
    float _progress = 0;

    void Initialize();
    void SetProgress(float progress);
};

}  // namespace game
