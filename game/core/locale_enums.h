#pragma once

#include <cstdint>

#include "game/core/enum_traits.h"

namespace game {

/// Who says a text, and to whom (the tutorial reads them).
enum class LocaleContext : int32_t { Null = 0, None = 1, Player = 2, Tardigrade = 3, TutorialAction = 4 };

template <>
struct EnumInfo<LocaleContext> {
    static constexpr std::string_view kTypeName = "LocaleContext";
    static constexpr EnumEntry kEntries[] = {
        {"Null", 0}, {"None", 1}, {"Player", 2}, {"Tardigrade", 3}, {"TutorialAction", 4}};
};

/// What moves a dialog on after a text.
enum class DialogTrigger : int32_t { Null = 0, None = 1, Custom = 2, NextButton = 3, Tap = 4 };

template <>
struct EnumInfo<DialogTrigger> {
    static constexpr std::string_view kTypeName = "DialogTrigger";
    static constexpr EnumEntry kEntries[] = {
        {"Null", 0}, {"None", 1}, {"Custom", 2}, {"NextButton", 3}, {"Tap", 4}};
};

enum class LocaleLanguage : int32_t { EN = 0 };

template <>
struct EnumInfo<LocaleLanguage> {
    static constexpr std::string_view kTypeName = "LocaleLanguage";
    static constexpr EnumEntry kEntries[] = {{"EN", 0}};
};

}  // namespace game
