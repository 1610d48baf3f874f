/*
 * Converts records to JSON text and back by walking their field descriptors, and keeps what a
 * stored text holds beyond them. Writing goes through WriteRecord and WriteValue, which call each
 * other for nested records and append to one string. Reading parses the text into a tree and
 * descends through ReadRecord, ReadValue and ReadElement, passing a path along for error messages.
 * What is to be carried is cut from the raw text by RawJson instead, because the tree sorts keys
 * and loses the spelling of numbers. CollectUnknownText and Place::Child must build paths alike,
 * or the writer does not find the carried members.
 */
#include "game/persistence/record_json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::json;

// The type of `value` decides the length of the text: the float 0.1f gives 0.1, while the same
// value widened to double would give 0.10000000149011612.
template <class Number>
void AppendNumber(std::string& out, Number value) {
    if constexpr (std::is_floating_point_v<Number>) {
        // JSON has no infinity: the largest finite number of the width
        // stands in, as reading null would leave the field at 0. NaN has no
        // stand-in; null leaves the field's default.
        if (std::isinf(value)) value = std::copysign(std::numeric_limits<Number>::max(), value);
        if (std::isnan(value)) {
            out += "null";
            return;
        }
        if (value == 0 && std::signbit(value)) {
            out += "-0.0";  // "-0" would read back as the integer 0
            return;
        }
    }
    // 64 characters hold any 32-bit integer and the shortest form of any double (at most 24
    // characters), so to_chars cannot run out of room and `ec` is not checked.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void AppendString(std::string& out, const std::string& s) {
    // Keys and most texts are plain ASCII that needs no escaping; the JSON
    // library handles the rest (escapes, and invalid UTF-8 replaced).
    bool plain = true;
    // Bytes from 0x80 up fail this test whether char is signed (negative, so below 0x20) or
    // unsigned (above 0x7f), so all non-ASCII text goes to the library.
    for (char c : s) plain = plain && c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    if (!plain) {
        out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += '"';
    out += s;
    out += '"';
}

// Where a record or list sits in the tree, for what is carried there. Lists'
// entries have no place: they are rebuilt, and their order may change.
struct Place {
    const CarriedJson* carried = nullptr;
    std::string path;

    Place Child(std::string_view key) const {
        // With nothing carried no path is built, and the empty Place makes the levels below skip
        // the lookups too.
        if (carried == nullptr) return {};
        // The root's path is empty: key "a" under it gives "a", and key "za" under that gives
        // "a.za".
        return {carried, path.empty() ? std::string(key) : path + "." + std::string(key)};
    }
};

// Declared ahead because WriteValue and WriteRecord call each other. The default Place serves
// records inside lists, where nothing carried is looked up.
void WriteRecord(std::string& out, const RecordDesc& desc, const void* record,
                 const Place& place = {});

void WriteValue(std::string& out, const FieldDesc& f, const void* p, const Place& place) {
    switch (f.kind) {
        case FieldKind::Int32:
            AppendNumber(out, *static_cast<const int32_t*>(p));
            break;
        case FieldKind::Float:
            AppendNumber(out, *static_cast<const float*>(p));
            break;
        case FieldKind::Double:
            AppendNumber(out, *static_cast<const double*>(p));
            break;
        case FieldKind::Bool:
            out += *static_cast<const bool*>(p) ? "true" : "false";
            break;
        case FieldKind::String:
            AppendString(out, *static_cast<const std::string*>(p));
            break;
        case FieldKind::Enum:
            AppendNumber(out, GetEnumValue(p));
            break;
        case FieldKind::Color: {
            const auto& c = *static_cast<const engine::Color*>(p);
            out += "{\"r\":";
            AppendNumber(out, c.r);
            out += ",\"g\":";
            AppendNumber(out, c.g);
            out += ",\"b\":";
            AppendNumber(out, c.b);
            out += ",\"a\":";
            AppendNumber(out, c.a);
            out += '}';
            break;
        }
        case FieldKind::Vector2: {
            const auto& v = *static_cast<const engine::Vec2*>(p);
            out += "{\"x\":";
            AppendNumber(out, v.x);
            out += ",\"y\":";
            AppendNumber(out, v.y);
            out += '}';
            break;
        }
        case FieldKind::Int2: {
            const auto& v = *static_cast<const Int2*>(p);
            out += "{\"x\":";
            AppendNumber(out, v.x);
            out += ",\"y\":";
            AppendNumber(out, v.y);
            out += '}';
            break;
        }
        case FieldKind::Record:
            WriteRecord(out, *f.record, p, place);
            break;
        case FieldKind::Int32List:
        case FieldKind::FloatList:
        case FieldKind::StringList:
        case FieldKind::EnumList:
        case FieldKind::RecordList: {
            out += '[';
            size_t n = f.list.size(p);
            for (size_t i = 0; i < n; ++i) {
                if (i > 0) out += ',';
                // The accessor takes a non-const pointer, hence the cast; the entry is only read
                // here.
                const void* e = f.list.at(const_cast<void*>(p), i);
                switch (f.kind) {
                    case FieldKind::Int32List:
                        AppendNumber(out, *static_cast<const int32_t*>(e));
                        break;
                    case FieldKind::FloatList:
                        AppendNumber(out, *static_cast<const float*>(e));
                        break;
                    case FieldKind::StringList:
                        AppendString(out, *static_cast<const std::string*>(e));
                        break;
                    case FieldKind::EnumList:
                        AppendNumber(out, GetEnumValue(e));
                        break;
                    default:
                        WriteRecord(out, *f.record, e);
                        break;
                }
            }
            // Carried entries go out as stored, without being parsed. The text ends in '[' only
            // while the list is still empty, since no JSON value ends in that character. Own
            // entries 1 and 2 with a carried 7 give [1,2,7]; with no own entries the result is
            // [7].
            if (place.carried != nullptr) {
                auto it = place.carried->entries.find(place.path);
                if (it != place.carried->entries.end()) {
                    for (const std::string& entry : it->second) {
                        if (out.back() != '[') out += ',';
                        out += entry;
                    }
                }
            }
            out += ']';
            break;
        }
    }
}

void WriteRecord(std::string& out, const RecordDesc& desc, const void* record, const Place& place) {
    out += '{';
    bool first = true;
    for (const FieldDesc& f : desc.fields) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += f.JsonKey();  // keys are plain letters
        out += '"';
        out += ':';
        WriteValue(out, f, f.Get(record), place.Child(f.JsonKey()));
    }
    // `first` runs on from the loop above, so a record without fields of its own gets no leading
    // comma before its carried members.
    if (place.carried != nullptr) {
        auto it = place.carried->members.find(place.path);
        if (it != place.carried->members.end()) {
            for (const auto& [key, value] : it->second) {
                if (!first) out += ',';
                first = false;
                // Carried keys are held decoded and must be escaped again, while carried values
                // are raw JSON text and must not be.
                AppendString(out, key);
                out += ':';
                out += value;
            }
        }
    }
    out += '}';
}

// Finds where values start and end in a JSON text that is known to parse,
// so that a value can be kept as the exact text it was stored as.
class RawJson {
public:
    // Only a reference is kept: the string must outlive this object and the views that Value
    // returns.
    explicit RawJson(const std::string& text) : s_(text) {}

    void SkipSpace() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
            ++i_;
    }
    bool At(char c) {
        SkipSpace();
        return i_ < s_.size() && s_[i_] == c;
    }
    bool Take(char c) {
        if (!At(c)) return false;
        ++i_;
        return true;
    }
    /// The text of the value that starts here, which is skipped.
    std::string_view Value() {
        SkipSpace();
        size_t start = i_;
        int depth = 0;
        // Strings are skipped whole, so brackets and commas inside quotes do not count. On
        // {"a":[1,2]} the depth goes 1, 2, 1, 0 and the value ends after the last brace. A number
        // or word at depth 0 ends before a comma, white space or the bracket that closes its
        // parent.
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == '"') {
                SkipString();
                if (depth == 0) break;
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') {
                if (depth == 0) break;  // the end of the enclosing value
                --depth;
                ++i_;
                if (depth == 0) break;
                continue;
            }
            if (depth == 0 && (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r')) break;
            ++i_;
        }
        return std::string_view(s_).substr(start, i_ - start);
    }
    /// The key of the member that starts here, decoded; the colon is skipped.
    std::optional<std::string> Key() {
        SkipSpace();
        std::string_view raw = Value();
        Json key = Json::parse(raw, nullptr, false);
        if (!key.is_string() || !Take(':')) return std::nullopt;
        return key.get<std::string>();
    }

private:
    void SkipString() {
        ++i_;  // the opening quote
        while (i_ < s_.size() && s_[i_] != '"') i_ += s_[i_] == '\\' ? 2 : 1;
        ++i_;
    }

    const std::string& s_;
    size_t i_ = 0;
};

// Walks the members of the object at `raw`'s position: `visit(key, value)`.
template <class Visit>
void ForEachMember(RawJson& raw, Visit visit) {
    // Anything but an object yields no members, so a null stored for a known record is passed over
    // quietly.
    if (!raw.Take('{')) return;
    while (!raw.At('}')) {
        auto key = raw.Key();
        if (!key) return;
        // Evaluating the argument moves the position past the value, so the walk goes on even when
        // the visitor ignores what it is given.
        visit(*key, raw.Value());
        if (!raw.Take(',')) break;
    }
}

// If "a" is a known record and "zz" and "q" are unknown, {"a":{"zz":1.50},"q":[1, 2]} files zz
// with the text 1.50 under path "a", and q with the text [1, 2] under the empty path. The trailing
// zero and the inner space survive.
void CollectUnknownText(const RecordDesc& desc, std::string_view objectText,
                        const std::string& path, CarriedJson& out) {
    // RawJson needs a std::string that stays put, so each level copies its part of the text; the
    // views into it last until that level returns.
    std::string text(objectText);
    RawJson raw(text);
    ForEachMember(raw, [&](const std::string& key, std::string_view value) {
        const FieldDesc* f = desc.FindKey(key);
        if (f == nullptr) {
            auto& list = out.members[path];
            // A key stored twice: the reader takes the last, and so does the writer.
            std::erase_if(list, [&](const auto& member) { return member.first == key; });
            list.emplace_back(key, std::string(value));
            return;
        }
        if (f->kind == FieldKind::Record)
            CollectUnknownText(*f->record, value, path.empty() ? key : path + "." + key, out);
    });
}

// The result is false in every case, so a reader can report an error and leave in one statement.
// `error` may be null.
bool Fail(std::string* error, std::string_view where, std::string_view what) {
    if (error) *error = std::string(where) + ": " + std::string(what);
    return false;
}

bool ReadInt(const Json& j, int32_t& out) {
    // Unsigned must be tested first, because is_number_integer is true for it as well:
    // 18446744073709551615 fetched as int64_t would turn into -1 and pass the range test below.
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // A whole number spelled as a float is accepted: 3.0 reads as 3 and 1e3 as 1000, while 2.5
        // fails. The range is tested before the cast, since converting a double that does not fit
        // int32_t is undefined.
        if (d != std::floor(d) || d < std::numeric_limits<int32_t>::min() ||
            d > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int32_t>(d);
        return true;
    }
    return false;
}

// The float a JSON number names. The writer gives each float its shortest
// text; rounding the parsed double to float can then land on the neighbour
// (double rounding, for example 7.038531e-26). The double's own shortest
// text is the text that was written, so reading that as a float is exact.
bool ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    float f = 0;
    auto parsed = std::from_chars(buffer, end, f);
    // Too large and too small give the same error code, so the size of the double tells them
    // apart: 1e39 fails the read, while 1e-60 becomes 0 and keeps its sign.
    if (parsed.ec == std::errc::result_out_of_range) {
        if (std::fabs(d) >= 1) return false;  // beyond the largest float
        f = std::signbit(d) ? -0.0f : 0.0f;   // below the smallest
    } else if (parsed.ec != std::errc()) {
        return false;
    }
    out = f;
    return true;
}

bool ReadRecord(const RecordDesc& desc, void* record, const Json& j, std::string* error,
                const std::string& path);

// Reads one value that is not a list. A null leaves Float, Double, String and Record targets as
// they were, which matches the null the writer puts for NaN. For the other kinds a null is an
// error.
bool ReadElement(FieldKind kind, const FieldDesc& f, void* p, const Json& j, std::string* error,
                 const std::string& path) {
    switch (kind) {
        case FieldKind::Int32:
            if (!ReadInt(j, *static_cast<int32_t*>(p)))
                return Fail(error, path, "expected a whole number");
            return true;
        case FieldKind::Enum: {
            int32_t v = 0;
            if (!ReadInt(j, v)) return Fail(error, path, "expected a whole number");
            // The number is passed on as stored; it is not compared here with the values the
            // enumeration has.
            SetEnumValue(p, v);
            return true;
        }
        case FieldKind::Float:
            if (j.is_null()) return true;
            if (!ReadFloat(j, *static_cast<float*>(p)))
                return Fail(error, path, "expected a 32-bit number");
            return true;
        case FieldKind::Double:
            if (j.is_null()) return true;
            if (!j.is_number()) return Fail(error, path, "expected a number");
            *static_cast<double*>(p) = j.get<double>();
            return true;
        case FieldKind::Bool:
            if (!j.is_boolean()) return Fail(error, path, "expected true or false");
            *static_cast<bool*>(p) = j.get<bool>();
            return true;
        case FieldKind::String:
            if (j.is_null()) return true;
            if (!j.is_string()) return Fail(error, path, "expected a text");
            *static_cast<std::string*>(p) = j.get<std::string>();
            return true;
        case FieldKind::Record:
            return ReadRecord(*f.record, p, j, error, path);
        case FieldKind::Vector2:
        case FieldKind::Int2:
        case FieldKind::Color: {
            if (!j.is_object()) return Fail(error, path, "expected an object");
            // A missing or null component counts as read and keeps its default, so a vector or
            // color written with a NaN component still loads.
            auto num = [&](const char* k, float& out) {
                auto it = j.find(k);
                if (it == j.end() || it->is_null()) return true;
                return ReadFloat(*it, out);
            };
            if (kind == FieldKind::Int2) {
                auto& v = *static_cast<Int2*>(p);
                for (auto [k, target] : {std::pair{"x", &v.x}, std::pair{"y", &v.y}}) {
                    auto it = j.find(k);
                    // A missing component is accepted here too, but a null one is an error,
                    // because ReadInt takes numbers only.
                    if (it != j.end() && !ReadInt(*it, *target))
                        return Fail(error, path + "." + k, "expected a whole number");
                }
                return true;
            }
            if (kind == FieldKind::Vector2) {
                auto& v = *static_cast<engine::Vec2*>(p);
                if (!num("x", v.x) || !num("y", v.y))
                    return Fail(error, path, "expected numbers x and y");
                return true;
            }
            auto& c = *static_cast<engine::Color*>(p);
            if (!num("r", c.r) || !num("g", c.g) || !num("b", c.b) || !num("a", c.a))
                return Fail(error, path, "expected numbers r, g, b and a");
            return true;
        }
        // ReadValue swaps each list kind for the kind of its entries before it calls this
        // function, so lists are not expected here.
        default:
            return Fail(error, path, "unexpected list");
    }
}

bool ReadValue(const FieldDesc& f, void* p, const Json& j, std::string* error,
               const std::string& path) {
    FieldKind element;
    switch (f.kind) {
        case FieldKind::Int32List:
            element = FieldKind::Int32;
            break;
        case FieldKind::FloatList:
            element = FieldKind::Float;
            break;
        case FieldKind::StringList:
            element = FieldKind::String;
            break;
        case FieldKind::EnumList:
            element = FieldKind::Enum;
            break;
        case FieldKind::RecordList:
            element = FieldKind::Record;
            break;
        default:
            return ReadElement(f.kind, f, p, j, error, path);
    }
    // A null keeps the entries the list already has. An array replaces them, so that default
    // entries do not stay in front of the stored ones.
    if (j.is_null()) return true;
    if (!j.is_array()) return Fail(error, path, "expected a list");
    f.list.clear(p);
    for (size_t i = 0; i < j.size(); ++i) {
        // The entry is appended first and then filled in place, so a failure leaves the entries
        // read so far, with the failing one last.
        void* e = f.list.append(p);
        if (!ReadElement(element, f, e, j[i], error, path + "[" + std::to_string(i) + "]"))
            return false;
    }
    return true;
}

// Walks the descriptor rather than the JSON, which is how unknown members are ignored and missing
// ones keep their defaults. On failure the fields read before the error stay changed; FromJson
// shields its caller by filling a fresh record and moving it out only on success.
bool ReadRecord(const RecordDesc& desc, void* record, const Json& j, std::string* error,
                const std::string& path) {
    if (j.is_null()) return true;
    if (!j.is_object())
        return Fail(error, path.empty() ? desc.typeName : path, "expected an object");
    for (const FieldDesc& f : desc.fields) {
        auto it = j.find(std::string(f.JsonKey()));
        if (it == j.end()) continue;
        std::string here =
            path.empty() ? std::string(f.JsonKey()) : path + "." + std::string(f.JsonKey());
        if (!ReadValue(f, f.Get(record), *it, error, here)) return false;
    }
    return true;
}

// Unlike CollectUnknownText, this walks the parsed tree and enters lists of records, and it gives
// paths without values. They come out sorted by key at each level. If "b" is a list of records
// that do not know "q", {"b":[{},{"q":1}]} gives "b[1].q".
void CollectUnknown(const RecordDesc& desc, const Json& j, const std::string& path,
                    std::vector<std::string>& out) {
    if (!j.is_object()) return;
    auto join = [&](const std::string& key) { return path.empty() ? key : path + "." + key; };
    for (const auto& [key, value] : j.items()) {
        const FieldDesc* f = desc.FindKey(key);
        if (f == nullptr) {
            out.push_back(join(key));
            continue;
        }
        if (f->kind == FieldKind::Record) CollectUnknown(*f->record, value, join(key), out);
        if (f->kind == FieldKind::RecordList && value.is_array())
            for (size_t i = 0; i < value.size(); ++i)
                CollectUnknown(*f->record, value[i], join(key) + "[" + std::to_string(i) + "]",
                               out);
    }
}

}  // namespace

std::vector<std::string> ListUnknownMembers(const RecordDesc& desc, const std::string& text) {
    std::vector<std::string> unknown;
    // The last argument turns exceptions off: a text that does not parse comes back as a discarded
    // value, and the answer is then an empty list.
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_discarded()) CollectUnknown(desc, j, "", unknown);
    return unknown;
}

CarriedJson CollectUnknownMembersText(const RecordDesc& desc, const std::string& text) {
    CarriedJson carried;
    // RawJson does not check syntax itself, so the text has to be accepted by the parser before it
    // is walked.
    if (!Json::accept(text)) return carried;
    CollectUnknownText(desc, text, "", carried);
    return carried;
}

// For key "b", {"b":[1,{"q":2}]} gives two entries, 1 and {"q":2}. Only members of the root are
// compared with `key`.
std::vector<std::string> ListEntriesText(const std::string& text, std::string_view key) {
    std::vector<std::string> entries;
    if (!Json::accept(text)) return entries;
    RawJson raw(text);
    ForEachMember(raw, [&](const std::string& member, std::string_view value) {
        if (member != key) return;
        entries.clear();  // a key stored twice: the last counts
        std::string list(value);
        RawJson inner(list);
        // A value that is not a list ends here with the entries already cleared, so a later null
        // for the same key overrides an earlier list.
        if (!inner.Take('[')) return;
        while (!inner.At(']')) {
            entries.emplace_back(inner.Value());
            if (!inner.Take(',')) break;
        }
    });
    return entries;
}

std::string WriteRecordJson(const RecordDesc& desc, const void* record,
                            const CarriedJson* carried) {
    std::string out;
    out.reserve(256);
    // The empty path stands for the root, the same one CollectUnknownMembersText starts from.
    WriteRecord(out, desc, record, Place{carried, ""});
    return out;
}

bool ReadRecordJson(const RecordDesc& desc, void* record, const std::string& text,
                    std::string* error) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not JSON";
        return false;
    }
    // ReadRecord accepts null as nothing stored, so without this test the text null would pass as
    // a record full of defaults.
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    return ReadRecord(desc, record, j, error, "");
}

}  // namespace game
