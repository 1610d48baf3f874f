#pragma once
// Small stateless helpers every part of the game uses: texts, names, dates,
// lists, layers, and the few animations that look the same everywhere.
//
// The operations on screen elements are templates over what they need from
// an element, so that they work with any text, image, sprite or collider
// class that offers it:
//   - colour:         color() -> engine::Color and SetColor(engine::Color)
//   - typewriter:     SetText(std::string) and SetMaxVisibleCharacters(int)
//   - sorting layer:  SetSortingLayerName(std::string)
//   - collider:       ClosestPoint(engine::Vec2) -> engine::Vec2

#include <chrono>
#include <cmath>
#include <concepts>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "game/core/game_layer.h"
#include "game/core/resource_type.h"
#include "game/numbers/number_text.h"
#include "game/util/enum_traits.h"
#include "game/util/object_pool.h"

namespace game {

/// A UTC instant to the millisecond.
using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

template <class T>
concept TypewriterText = std::is_base_of_v<engine::Object, T> &&
    requires(T t, std::string s, int n) {
    t.SetText(s);
    t.SetMaxVisibleCharacters(n);
};

template <class T>
concept SortingLayerTarget = requires(T t, std::string s) {
    t.SetSortingLayerName(s);
};

template <class T>
concept ClosestPointCollider = requires(const T c, engine::Vec2 p) {
    { c.ClosestPoint(p) } -> std::convertible_to<engine::Vec2>;
};

class Helpers {
public:
    // Texts.

    /// The text of `localeId`: its only text, or all its texts joined with
    /// "\n"; `defaultText` for an unknown id.
    static std::string Localize(const std::string& localeId, const std::string& defaultText = "");
    /// Every "{key}" in `text` replaced by `value`.
    static std::string LocalizeReplace(const std::string& text, const std::string& key,
                                       const std::string& value);
    static std::string LocalizeReplace(const std::string& text, const std::string& key,
                                       const char* value) {
        return LocalizeReplace(text, key, std::string(value));
    }
    /// Numbers in their plain text: 42, 2.5.
    template <class N>
    requires std::is_arithmetic_v<N>
    static std::string LocalizeReplace(const std::string& text, const std::string& key, N value) {
        return LocalizeReplace(text, key, TextOf(value));
    }

    /// A new random UUID: 36 lower-case hexadecimal characters with hyphens.
    static std::string GenerateNewPlayerId();
    /// The resource's Name for 1, else its NamePlural (its type name when the
    /// configuration lacks it).
    static std::string ToHumanReadable(ResourceType type, int32_t quantity);
    /// That name in the resource's TextColor.
    static std::string ToHumanReadableWithColor(ResourceType type, int32_t quantity);
    /// "<color=" + colorHex + ">" + s + "</color>".
    static std::string WrapInColorTag(const std::string& s, const std::string& colorHex);
    /// EnergyGenerated -> energy_generated; ABC -> a_b_c.
    static std::string CamelCaseToUnderscore(const std::string& text);
    /// Form-style URL escaping with every "+" then written "%20" (mail links).
    static std::string EmailEscapeUrl(const std::string& url);

    // Dates.

    /// The UTC time `timestamp` seconds after 1970-01-01.
    static UtcTime TimestampToDateTime(double timestamp);
    /// "yyyy-MM-dd" of that time.
    static std::string FormatTimestampISO(double timestamp);

    // Lists and maps.

    /// "key: value " for every entry, concatenated (for logs).
    template <class V>
    static std::string AsString(const std::map<std::string, V>& properties) {
        std::string s;
        for (const auto& [key, value] : properties) s += key + ": " + TextOf(value) + " ";
        return s;
    }
    /// The map as a JSON object.
    static std::string ToJson(const std::map<std::string, std::string>& map);
    static std::string ToJson(const std::map<std::string, double>& map);
    static std::string ToJson(const std::map<std::string, int64_t>& map);
    /// A uniformly random element (the engine's random stream). The list
    /// must not be empty.
    template <class T>
    static const T& RandomItem(const std::vector<T>& list) {
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static const T& LastItem(const std::vector<T>& list) {
        return list.back();
    }
    template <class T>
    static const T& LastValue(const std::vector<T>& list) {
        return list.back();
    }
    /// Fills the list with `value` up to its capacity.
    template <class T>
    static void Initialize(std::vector<T>& list, const T& value) {
        list.assign(list.capacity(), value);
    }
    /// Sets every element.
    template <class T>
    static void Initialize(std::span<T> array, const T& value) {
        for (T& e : array) e = value;
    }
    /// A shallow copy.
    template <class T>
    static T Clone(const T& object) {
        return object;
    }

    // Clocks.

    /// True during the second half of each period of the game clock at
    /// `frequencyHz` (a blinking flag).
    static bool BoolWave(float frequencyHz);

    // Objects, layers and sprites.

    /// Deactivates and destroys every child object.
    static void ClearChildren(engine::Transform& transform);
    /// The object and all its descendants on `layer`.
    static void SetLayerRecursively(engine::GameObject& object, GameLayer layer);
    template <SortingLayerTarget R>
    static void SetSpriteSortingLayer(R& renderer, SpriteSortingLayer layer) {
        renderer.SetSortingLayerName(EnumName(layer));
    }
    /// An instance of the template from the scene's object pool, under `parent`.
    static engine::GameObject& InstantiatePooledObject(const ObjectTemplate& objectTemplate,
                                                       engine::Transform* parent);
    template <engine::HasColor G>
    static void SetAlpha(G& graphic, float a) {
        graphic.SetColor(graphic.color().WithAlpha(a));
    }
    static engine::Color CloneWithAlpha(engine::Color color, float a) { return color.WithAlpha(a); }
    /// Whether the collider's closest point to `point` is `point` itself.
    template <ClosestPointCollider C>
    static bool ContainsPoint(const C& collider, engine::Vec2 point) {
        return collider.ClosestPoint(point) == point;
    }

    // Animations (real time).

    /// Every dialog's show: stops the transform's animations, scales it to
    /// 0.8 and back to 1 in 0.35 s (OutBack).
    static engine::Tween DODialogShow(engine::Transform& transform);
    /// Fades the alpha of every sprite `S` under `transform` (active ones) to
    /// `endValue` in `duration` seconds, stopping their animations first.
    template <engine::HasColor S>
    static void FadeSpriteRenderers(engine::Transform& transform, float endValue, float duration) {
        std::vector<S*> sprites;
        transform.gameObject().GetComponentsInChildren<S>(sprites);
        for (S* sprite : sprites) {
            engine::Tweens::Kill(*sprite);
            engine::Tweens::Fade(*sprite, endValue, duration);
        }
    }
    /// Typewriter: sets `text` with nothing visible, then shows one more
    /// character each `timePerLetter` seconds (markup between "<" and ">"
    /// does not count), playing `audioId` (if not empty) each time the count
    /// grows. Without time per letter the text shows at once and the handle
    /// is empty.
    template <TypewriterText T>
    static engine::Tween DOText(T& textComponent, const std::string& text, float timePerLetter,
                                const std::string& audioId) {
        textComponent.SetText(text);
        const int length = VisibleLength(text);
        if (timePerLetter <= 0 || length == 0) {
            textComponent.SetMaxVisibleCharacters(length);
            return {};
        }
        textComponent.SetMaxVisibleCharacters(0);
        T* target = &textComponent;
        auto shown = std::make_shared<int>(0);
        return engine::Tweens::Value(textComponent, 0, static_cast<float>(length),
                                     static_cast<float>(length) * timePerLetter,
                                     [target, shown, audioId](float v) {
                                         int count = static_cast<int>(std::ceil(v));
                                         if (count <= *shown) return;
                                         *shown = count;
                                         target->SetMaxVisibleCharacters(count);
                                         if (!audioId.empty()) engine::Audio::PlayCue(audioId);
                                     })
            .SetEase(engine::Ease::Linear);
    }
    /// Characters of `text` once its markup tags are removed (UTF-8 aware).
    static int VisibleLength(const std::string& text);

private:
    static std::string TextOf(const std::string& s) { return s; }
    static std::string TextOf(const char* s) { return s; }
    template <class N>
    requires std::is_arithmetic_v<N>
    static std::string TextOf(N n) {
        if constexpr (std::is_same_v<N, bool>) {
            return n ? "True" : "False";
        } else if constexpr (std::is_floating_point_v<N>) {
            return FormatGeneral(n);
        } else {
            return std::to_string(n);
        }
    }
};

}  // namespace game
