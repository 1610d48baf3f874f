#pragma once
// A floating number or label (the Energy and Merge Coin popups): it rises
// and fades out, then goes back to its pool.

#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class FadingText : public engine::Component {
public:
    /// How far it rises over its life, units of its parent.
    static constexpr float kRise = 120;

    /// The text that shows the number; also in TargetText.
    engine::ui::Text* Text = nullptr;
    /// Seconds of real time from full colour to gone.
    float Lifetime = 1;
    /// The colour every target starts from.
    engine::Color OriginalColor = engine::Color::White();
    /// Everything that fades: texts (drawn in OriginalColor), and pictures
    /// beside them (an icon, a backdrop), which keep their own colour.
    std::vector<engine::ui::Text*> TargetText;
    std::vector<engine::ui::Image*> TargetSprites;
    /// The amount it shows, where popups that meet add up.
    double Amount = 0;

    /// Stops its animations, rises by kRise and fades every target to alpha 0
    /// over Lifetime (texts from OriginalColor, pictures from the alpha they
    /// had when first animated), then recycles itself.
    void AnimateAndFade();
    /// Back to the object pool (destroyed when it did not come from one).
    void Recycle();
    /// Stops the animation where it is.
    void Stop();
    /// Alpha of the targets now (1 at the start, 0 when done).
    float Alpha() const { return alpha_; }

    void OnDestroy() override { Stop(); }

private:
    void SetAlpha(float alpha);

    float alpha_ = 1;
    std::vector<float> spriteAlphas_;
};

}  // namespace game
