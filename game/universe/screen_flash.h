#pragma once

#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/ease.h"

namespace engine::ui {
class Image;
}

namespace game {

/// A full-screen image over everything that flashes in a colour and fades
/// out. Kept inactive between flashes, so it costs nothing then.
class ScreenFlash : public engine::Component {
public:
    /// The full-screen image, on this component's object; set with the scene.
    engine::ui::Image* FlashEffectImage = nullptr;

    /// Shows `color` at once and fades its alpha to 0 over `time` seconds of
    /// real time with `ease`, then hides. A new flash replaces a running one.
    void DoFlashEffect(engine::Color color, float time, engine::Ease ease = engine::Ease::Linear);
    bool IsFlashing() const;

    void OnDestroy() override;
};

}  // namespace game
