/*
 * Types text into a label through Helpers::DOText, first killing tweens on this component so two
 * runs do not compete. Awake looks for a label on the same object if none was assigned, and the
 * setters ignore a missing one.
 */
#include "game/ui/text_typewriter.h"

#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/util/helpers.h"

namespace game {

void TextTypewriter::Awake() {
    if (Text == nullptr) Text = gameObject().GetComponent<engine::ui::Text>();
}

engine::Tween TextTypewriter::Type(const std::string& text, float secondsPerLetter,
                                   const std::string& cue) {
    Stop();
    return Helpers::DOText(*this, text, secondsPerLetter, cue);
}

void TextTypewriter::Stop() {
    engine::Tweens::Kill(*this);
}

void TextTypewriter::SetText(const std::string& text) {
    if (Text != nullptr) Text->text = text;
}

void TextTypewriter::SetMaxVisibleCharacters(int count) {
    if (Text != nullptr) Text->maxVisibleCharacters = count;
}

}  // namespace game
