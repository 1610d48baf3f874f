/*
 * Shared routines for texts, resource names, dates, JSON, child objects and dialogs, keeping no
 * state of their own. What depends on the running game is reached through the Instance pointers of
 * Game, LocaleManager and ObjectPool, and localization, resource names and pooling each have a
 * fallback for a null one. Resource texts pass through one configuration lookup, and the three
 * JSON overloads share one template.
 */
#include "game/util/helpers.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>

#include "engine/scene.h"
#include "engine/time.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/files/uuid.h"
#include "game/locale/locale_manager.h"

namespace game {
namespace {

// Null means no game, no configuration or no entry for the type, and callers treat the three
// alike. The result points into the configuration's own map, so use it at once rather than keep
// it.
const ResourcesConfig* FindResource(ResourceType type) {
    if (Game::Instance == nullptr || Game::Instance->Config == nullptr) return nullptr;
    const auto& dict = Game::Instance->Config->ResourcesConfigDict;
    auto it = dict.find(type);
    return it == dict.end() ? nullptr : &it->second;
}

template <class Map>
std::string MapToJson(const Map& map) {
    // Starting from an explicit object makes an empty map give {} rather than null. The keys come
    // out sorted, because std::map iterates in key order and ordered_json keeps insertion order.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : map) json[key] = value;
    return json.dump();
}

void SetLayer(engine::GameObject& object, int layer) {
    object.layer = layer;
    for (engine::Transform* child : object.transform().children())
        SetLayer(child->gameObject(), layer);
}

}  // namespace

std::string Helpers::Localize(const std::string& localeId, const std::string& defaultText) {
    if (LocaleManager::Instance == nullptr) return defaultText;
    auto element = LocaleManager::Instance->GetLocaleElement(localeId, defaultText);
    if (!element) return "";
    if (element->Texts.size() == 1) return element->Texts.front();
    std::string joined;
    for (size_t i = 0; i < element->Texts.size(); ++i) {
        // The separator goes before each text but the first, so there is no trailing newline; an
        // element without texts gives an empty string.
        if (i > 0) joined += '\n';
        joined += element->Texts[i];
    }
    return joined;
}

std::string Helpers::LocalizeReplace(const std::string& text, const std::string& key,
                                     const std::string& value) {
    const std::string placeholder = "{" + key + "}";
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, from)) {
        result.append(text, from, at - from);
        result += value;
        // The search resumes behind the placeholder in the source text, so an inserted value is
        // not scanned again, and one that itself contains "{key}" cannot cause an endless loop.
        from = at + placeholder.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

std::string Helpers::GenerateNewPlayerId() {
    return GenerateUuid();
}

std::string Helpers::ToHumanReadable(ResourceType type, int32_t quantity) {
    const ResourcesConfig* r = FindResource(type);
    if (r == nullptr) return EnumName(type);
    // Only exactly 1 takes the singular; 0 and negative quantities are plural.
    return quantity == 1 ? r->Name : r->NamePlural;
}

std::string Helpers::ToHumanReadableWithColor(ResourceType type, int32_t quantity) {
    const ResourcesConfig* r = FindResource(type);
    return WrapInColorTag(ToHumanReadable(type, quantity), r != nullptr ? r->TextColor : "");
}

std::string Helpers::WrapInColorTag(const std::string& s, const std::string& colorHex) {
    return "<color=" + colorHex + ">" + s + "</color>";
}

std::string Helpers::CamelCaseToUnderscore(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (i > 0 && std::isupper(c)) out += '_';
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

std::string Helpers::EmailEscapeUrl(const std::string& url) {
    std::string out;
    // Room for "%", two hexadecimal digits and the terminating zero.
    char hex[4];
    // Unsigned bytes keep isalnum defined and the output at two digits above 0x7F: "é" in UTF-8
    // becomes %C3%A9.
    for (unsigned char c : url) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

UtcTime Helpers::TimestampToDateTime(double timestamp) {
    // NaN and the infinities cannot be rounded to an integer, so they become 1970-01-01 00:00.
    if (!std::isfinite(timestamp)) timestamp = 0;
    return UtcTime(std::chrono::milliseconds(std::llround(timestamp * 1000.0)));
}

std::string Helpers::FormatTimestampISO(double timestamp) {
    // floor, unlike a truncating cast, keeps times before 1970 on their own day: -1 s gives
    // 1969-12-31.
    std::chrono::year_month_day day{
        std::chrono::floor<std::chrono::days>(TimestampToDateTime(timestamp))};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return buffer;
}

std::string Helpers::ToJson(const std::map<std::string, std::string>& map) {
    return MapToJson(map);
}
std::string Helpers::ToJson(const std::map<std::string, double>& map) {
    return MapToJson(map);
}
std::string Helpers::ToJson(const std::map<std::string, int64_t>& map) {
    return MapToJson(map);
}

bool Helpers::BoolWave(float frequencyHz) {
    // The fraction of the cycle count decides: at 2 Hz, 1.1 s is 2.2 cycles and gives false, 1.3 s
    // is 2.6 cycles and gives true.
    double cycles = engine::Time::timeAsDouble() * frequencyHz;
    return cycles - std::floor(cycles) >= 0.5;
}

void Helpers::ClearChildren(engine::Transform& transform) {
    // Iterates over a copy, since destroying children may change the transform's own list.
    std::vector<engine::Transform*> children = transform.children();
    for (engine::Transform* child : children) {
        // Deactivating first takes the child out of play at once, even if the scene completes the
        // destruction later.
        child->gameObject().SetActive(false);
        child->gameObject().scene().Destroy(child->gameObject());
    }
}

void Helpers::SetLayerRecursively(engine::GameObject& object, GameLayer layer) {
    SetLayer(object, LayerOf(layer));
}

engine::GameObject& Helpers::InstantiatePooledObject(const ObjectTemplate& objectTemplate,
                                                     engine::Transform* parent) {
    // Without a pool, either `parent` or Game::Instance must be set, as one of them supplies the
    // scene to build in.
    if (ObjectPool::Instance != nullptr) return ObjectPool::Instance->Take(objectTemplate, parent);
    // No pool in this scene: a plain new instance.
    engine::Scene& scene =
        parent != nullptr ? parent->gameObject().scene() : Game::Instance->gameObject().scene();
    return objectTemplate.build(scene, parent);
}

engine::Tween Helpers::DODialogShow(engine::Transform& transform) {
    // An earlier animation still running would compete for the scale, so it is stopped before the
    // start value is set. OutBack overshoots 1 slightly before settling.
    engine::Tweens::Kill(transform);
    transform.SetLocalScale(0.8f);
    return engine::Tweens::Scale(transform, {1, 1}, 0.35f).SetEase(engine::Ease::OutBack);
}

// Walks the bytes once, skipping tags and counting only bytes that start a UTF-8 character.
// "<b>Hé</b>" gives 2: both tags are skipped, and the second byte of "é" is a continuation byte.
// DOText uses the result as its final character count, so a different tag rule here would change
// where the typewriter ends.
int Helpers::VisibleLength(const std::string& text) {
    int count = 0;
    bool inTag = false;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A "<" opens a tag only if at least one character and a later ">" follow. "a<b" therefore
        // counts 3 and "<>" counts 2.
        if (!inTag && c == '<' && i + 1 < text.size() && text[i + 1] != '>' &&
            text.find('>', i + 2) != std::string::npos) {
            inTag = true;
            continue;
        }
        if (inTag) {
            if (c == '>') inTag = false;
            continue;
        }
        if ((c & 0xC0) != 0x80) ++count;  // continuation bytes belong to the character before
    }
    return count;
}

}  // namespace game
