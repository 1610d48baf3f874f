#pragma once
// A short explanation over everything, closed with a tap.

#include <string>

#include "game/ui/base_dialog.h"

namespace engine::ui {
class Text;
}

namespace game {

class TooltipDialog : public BaseDialog {
public:
    /// Set with the scene.
    engine::ui::Text* DescriptionText = nullptr;

    using BaseDialog::Show;
    /// Shows the text of the tooltip `tooltipId` ("tooltip-" + id in the locale).
    void Show(const std::string& tooltipId);
    /// Shows `text` as it is.
    void ShowString(const std::string& text);
    static std::string GetTooltipLocaleId(const std::string& tooltipId) {
        return "tooltip-" + tooltipId;
    }
};

}  // namespace game
