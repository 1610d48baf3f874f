#pragma once

#include <cstdint>

#include "game/util/enum_traits.h"

namespace game {

/// Who says a text, and to whom (the tutorial reads them).
#define MV_LOCALE_CONTEXTS(X) \
    X(Null, 0)                \
    X(None, 1)                \
    X(Player, 2)              \
    X(Tardigrade, 3)          \
    X(TutorialAction, 4)
MV_DESCRIBED_ENUM(LocaleContext, int32_t, MV_LOCALE_CONTEXTS);

/// What moves a dialog on after a text.
#define MV_DIALOG_TRIGGERS(X) X(Null, 0) X(None, 1) X(Custom, 2) X(NextButton, 3) X(Tap, 4)
MV_DESCRIBED_ENUM(DialogTrigger, int32_t, MV_DIALOG_TRIGGERS);

#define MV_LOCALE_LANGUAGES(X) X(EN, 0)
MV_DESCRIBED_ENUM(LocaleLanguage, int32_t, MV_LOCALE_LANGUAGES);

}  // namespace game
