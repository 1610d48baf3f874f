/*
 * Puts the words into the description text before opening the dialog; a tooltip id is first turned
 * into its localized string.
 */
#include "game/ui/tooltip_dialog.h"

#include "engine/ui/text.h"
#include "game/util/helpers.h"

namespace game {

void TooltipDialog::Show(const std::string& tooltipId) {
    ShowString(Helpers::Localize(GetTooltipLocaleId(tooltipId)));
}

void TooltipDialog::ShowString(const std::string& text) {
    if (DescriptionText != nullptr) DescriptionText->text = text;
    Show();
}

}  // namespace game
