#pragma once
// Lets the game's typewriter (Helpers::DOText) type into a UI text: it sits
// on the text's object and is the animation's target, so stopping it or
// destroying the text stops the typing.

#include <string>

#include "engine/object.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Text;
}

namespace game {

class TextTypewriter : public engine::Component {
public:
    /// The text typed into (set with the scene; null: the text on this object, found at Awake).
    engine::ui::Text* Text = nullptr;

    /// Stops any typing under way and types `text` at `secondsPerLetter` a
    /// letter (real time), playing `cue` (if not empty) for each new letter.
    engine::Tween Type(const std::string& text, float secondsPerLetter,
                       const std::string& cue = "");
    /// Stops the typing where it is.
    void Stop();

    // What the typewriter drives.
    void SetText(const std::string& text);
    void SetMaxVisibleCharacters(int count);

    void Awake() override;
    void OnDestroy() override { Stop(); }
};

}  // namespace game
