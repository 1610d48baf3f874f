/*
 * Rebuilds the help text from the locale's paragraphs each time the dialog shows.
 */
#include "game/ui/help_dialog.h"

#include "engine/ui/text.h"
#include "game/locale/locale_manager.h"

namespace game {

void HelpDialog::Show() {
    BaseDialog::Show();
    if (HelpText == nullptr) return;
    std::string text;
    if (LocaleManager::Instance != nullptr)
        if (auto element = LocaleManager::Instance->GetLocaleElement("help-text", std::nullopt))
            for (const std::string& paragraph : element->Texts) {
                if (!text.empty()) text += "\n\n";
                text += paragraph;
            }
    // Also runs when no paragraphs were found, which leaves the text empty instead of keeping what
    // it held.
    HelpText->text = text;
}

}  // namespace game
