#pragma once

#include <string>
#include <vector>

#include "game/locale/locale_enums.h"

namespace game {

/// One text id's texts: several rows of one id make a multi-part text (the
/// pages of a dialog, or lines joined by Localize). The tutorial reads who
/// speaks, to whom, and what moves the dialog on.
struct LocaleElement {
    LocaleContext Speaker = LocaleContext::Null;
    LocaleContext Observer = LocaleContext::Null;
    DialogTrigger NextTrigger = DialogTrigger::Null;
    std::vector<std::string> Texts;

    /// The first text; empty when there is none.
    const std::string& Text() const {
        static const std::string empty;
        return Texts.empty() ? empty : Texts.front();
    }
};

}  // namespace game
