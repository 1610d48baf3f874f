#pragma once
// Rich text: the colour, size and bold tags of the game's texts, as in
// "Atom\n<size=36><color=#dfdfdf>0.1 nm</color></size>". Tags nest; a
// closing tag ends the innermost of its kind. Anything else between "<" and
// ">" (an unknown or malformed tag) is shown as written.
//
//   <color=#rgb>, <color=#rrggbb>, <color=#rrggbbaa>, <color=red> ... </color>
//   <size=36> (canvas units), <size=150%>, <size=+10>, <size=-4> ... </size>
//   <b> ... </b>

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "platform/font_service.h"

namespace engine::ui {

/// One character of a text with the style the tags give it.
struct StyledChar {
    char32_t codepoint = 0;
    float size = 0;
    platform::FontStyle style = platform::FontStyle::Regular;
    /// The colour of a colour tag; meaningless when `tagged` is false.
    Color color;
    /// Inside a colour tag (otherwise the text's own colour applies).
    bool tagged = false;
};

class RichText {
public:
    /// Decodes UTF-8 `text` into styled characters. With `parseTags` false
    /// every character is shown as written. Invalid UTF-8 bytes become U+FFFD.
    static std::vector<StyledChar> Parse(std::string_view text, float baseSize,
                                         platform::FontStyle baseStyle, bool parseTags = true);
    /// The number of characters shown, tags left out (spaces and line breaks
    /// count): the length a typewriter effect counts to.
    static int VisibleCharacterCount(std::string_view text, bool parseTags = true);
    /// `text` without its tags.
    static std::string StripTags(std::string_view text);
    /// A colour by "#rgb", "#rrggbb", "#rrggbbaa" or name; false when it is neither.
    static bool ParseColor(std::string_view value, Color* out);
};

}  // namespace engine::ui
