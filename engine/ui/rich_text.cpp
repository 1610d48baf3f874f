/*
 * Turns tagged UTF-8 text into styled characters. Parse walks the bytes once: at each "<" it asks
 * ReadTag for a tag, which either changes the colour, size or bold state or, when not recognised,
 * is decoded as ordinary text. StripTags uses the same ReadTag, so both agree on what counts as a
 * tag. The helpers keep no state between calls.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::ui {
namespace {

// Decodes one UTF-8 sequence at text[i]; advances i.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    // The lead byte gives the number of continuation bytes, each adding six bits: C3 A9 starts
    // with 3, then (3 << 6) | 0x29 gives U+00E9. The caller must pass i < text.size().
    const auto b0 = static_cast<unsigned char>(text[i]);
    auto cont = [&](size_t k) -> int {
        if (i + k >= text.size()) return -1;
        auto b = static_cast<unsigned char>(text[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        i += 1;
        return b0;
    }
    int need = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : 0;
    char32_t cp = need == 1 ? (b0 & 0x1F) : need == 2 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k <= need; ++k) {
        int c = cont(static_cast<size_t>(k));
        // A cut-off or broken sequence uses up one byte only, so a valid character right after it
        // is still decoded.
        if (c < 0) {
            i += 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | static_cast<char32_t>(c);
    }
    // Also refused: a stray continuation byte (need is 0), a value written in more bytes than it
    // needs, surrogates, and values past U+10FFFF. C0 80 thus gives two U+FFFD, one for each byte.
    if (need == 0 || (need == 1 && cp < 0x80) || (need == 2 && cp < 0x800) ||
        (need == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        i += 1;
        return 0xFFFD;
    }
    i += static_cast<size_t>(need) + 1;
    return cp;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative char values, which bytes above 0x7F can
    // be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Unquote(std::string_view v) {
    // Both ends must carry the same quote mark; a lone or mismatched quote stays and makes the
    // value fail to parse later.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class TagKind { None, ColorOpen, ColorClose, SizeOpen, SizeClose, BoldOpen, BoldClose };

struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    float size = 0;  // SizeOpen: absolute, or relative per the flags below
    bool percent = false;
    bool offset = false;
};

// Fills in the number and how it is meant: "150%" gives 150 with percent, "-4" gives -4 with
// offset, "36" is absolute. After a false return the flags may already be set, so the tag's kind
// must stay None.
bool ParseSize(std::string_view v, Tag* tag) {
    v = Unquote(v);
    if (v.empty()) return false;
    if (v.back() == '%') {
        tag->percent = true;
        v.remove_suffix(1);
    } else if (v.front() == '+' || v.front() == '-') {
        tag->offset = true;
    }
    // from_chars takes a minus but no plus sign, so the plus goes. The empty check covers a bare
    // "%", which then fails in from_chars.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    float value = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || ptr != v.data() + v.size()) return false;
    tag->size = value;
    return true;
}

// The tag that starts at text[i] ('<'), and its length; kind None if there is none.
Tag ReadTag(std::string_view text, size_t i, size_t* length) {
    Tag tag;
    // The tag ends at the nearest ">", even one inside quotes. Blanks are not trimmed, so "< b>"
    // is no tag.
    size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) return tag;
    std::string_view body = text.substr(i + 1, close - i - 1);
    *length = close - i + 1;
    auto eq = body.find('=');
    std::string_view name = body.substr(0, eq);
    std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    // Closing and bold tags count only without "=": "<b=1>" is shown as written.
    if (eq == std::string_view::npos) {
        if (EqualsIgnoreCase(name, "/color"))
            tag.kind = TagKind::ColorClose;
        else if (EqualsIgnoreCase(name, "/size"))
            tag.kind = TagKind::SizeClose;
        else if (EqualsIgnoreCase(name, "b"))
            tag.kind = TagKind::BoldOpen;
        else if (EqualsIgnoreCase(name, "/b"))
            tag.kind = TagKind::BoldClose;
    } else if (EqualsIgnoreCase(name, "color")) {
        // A value that does not parse leaves kind at None, and the whole tag appears in the text.
        if (RichText::ParseColor(Unquote(value), &tag.color)) tag.kind = TagKind::ColorOpen;
    } else if (EqualsIgnoreCase(name, "size")) {
        if (ParseSize(value, &tag)) tag.kind = TagKind::SizeOpen;
    }
    return tag;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Writes to out only on success. Besides the longer forms, four digits are read as colour plus
// alpha; without alpha digits the colour is opaque.
bool RichText::ParseColor(std::string_view v, Color* out) {
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        int d[8] = {};
        if (v.size() != 3 && v.size() != 4 && v.size() != 6 && v.size() != 8) return false;
        for (size_t k = 0; k < v.size(); ++k)
            if ((d[k] = HexDigit(v[k])) < 0) return false;
        // A short digit is doubled, since d * 17 equals d * 16 + d: "#8cf" gives 136, 204, 255,
        // the same as "#88ccff".
        if (v.size() <= 4) {
            auto c = [&](int k) { return static_cast<uint8_t>(d[k] * 17); };
            *out = Color::FromBytes(c(0), c(1), c(2), v.size() == 4 ? c(3) : 255);
        } else {
            auto c = [&](int k) { return static_cast<uint8_t>(d[k] * 16 + d[k + 1]); };
            *out = Color::FromBytes(c(0), c(2), c(4), v.size() == 8 ? c(6) : 255);
        }
        return true;
    }
    static const struct {
        const char* name;
        uint8_t r, g, b;
    } kNames[] = {
        {"aqua", 0, 255, 255},    {"black", 0, 0, 0},           {"blue", 0, 0, 255},
        {"brown", 165, 42, 42},   {"cyan", 0, 255, 255},        {"darkblue", 0, 0, 160},
        {"fuchsia", 255, 0, 255}, {"green", 0, 128, 0},         {"grey", 128, 128, 128},
        {"gray", 128, 128, 128},  {"lightblue", 173, 216, 230}, {"lime", 0, 255, 0},
        {"magenta", 255, 0, 255}, {"maroon", 128, 0, 0},        {"navy", 0, 0, 128},
        {"olive", 128, 128, 0},   {"orange", 255, 165, 0},      {"purple", 128, 0, 128},
        {"red", 255, 0, 0},       {"silver", 192, 192, 192},    {"teal", 0, 128, 128},
        {"white", 255, 255, 255}, {"yellow", 255, 255, 0},
    };
    for (const auto& n : kNames)
        if (EqualsIgnoreCase(v, n.name)) {
            *out = Color::FromBytes(n.r, n.g, n.b);
            return true;
        }
    return false;
}

std::vector<StyledChar> RichText::Parse(std::string_view text, float baseSize,
                                        platform::FontStyle baseStyle, bool parseTags) {
    std::vector<StyledChar> out;
    // Each character takes at least one byte, so the byte count is enough room for all of them.
    out.reserve(text.size());
    // The bottom entry of each stack is the base value and is never popped, so back() is always
    // valid, even with surplus closing tags.
    std::vector<Color> colors{Color::White()};
    std::vector<float> sizes{baseSize};
    int bold = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (parseTags && text[i] == '<') {
            size_t length = 0;
            Tag tag = ReadTag(text, i, &length);
            if (tag.kind != TagKind::None) {
                switch (tag.kind) {
                    case TagKind::ColorOpen:
                        colors.push_back(tag.color);
                        break;
                    case TagKind::ColorClose:
                        if (colors.size() > 1) colors.pop_back();
                        break;
                    case TagKind::SizeOpen: {
                        // Relative sizes build on the enclosing size, not the base: from 20,
                        // "150%" gives 30, and "+10" inside that gives 40; closing it returns to
                        // 30. The result is kept at 1 or more.
                        float s = tag.percent  ? sizes.back() * tag.size / 100.0f
                                  : tag.offset ? sizes.back() + tag.size
                                               : tag.size;
                        sizes.push_back(std::max(s, 1.0f));
                        break;
                    }
                    case TagKind::SizeClose:
                        if (sizes.size() > 1) sizes.pop_back();
                        break;
                    case TagKind::BoldOpen:
                        // A count rather than a flag, so the text stays bold until the outermost
                        // bold tag closes.
                        ++bold;
                        break;
                    case TagKind::BoldClose:
                        if (bold > 0) --bold;
                        break;
                    case TagKind::None:
                        break;
                }
                i += length;
                continue;
            }
        }
        StyledChar c;
        // A "<" that opens no known tag also ends up here. Decoding advances i by at least one,
        // which keeps the loop finite.
        c.codepoint = DecodeUtf8(text, i);
        c.size = sizes.back();
        c.style = bold > 0 ? platform::FontStyle::Bold : baseStyle;
        c.color = colors.back();
        // The white at the bottom of the stack is only a placeholder; this tells the drawer to use
        // the text's own colour instead.
        c.tagged = colors.size() > 1;
        out.push_back(c);
    }
    return out;
}

int RichText::VisibleCharacterCount(std::string_view text, bool parseTags) {
    // The size of 1 has no effect on the count. Code points are counted, not bytes.
    return static_cast<int>(Parse(text, 1, platform::FontStyle::Regular, parseTags).size());
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t length = 0;
            if (ReadTag(text, i, &length).kind != TagKind::None) {
                i += length;
                continue;
            }
        }
        // Bytes are copied undecoded, so multi-byte characters and even invalid ones pass through
        // unchanged.
        out += text[i++];
    }
    return out;
}

}  // namespace engine::ui
