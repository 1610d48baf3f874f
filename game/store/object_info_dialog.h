#pragma once
// The details of one store card's kind: picture, name, income per bounce,
// description and real diameter; the first unlock of a kind ever happens here.

#include <string>

#include "engine/object.h"
#include "game/ui/base_dialog.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class ObjectStoreListItem;

class ObjectInfoDialog : public BaseDialog {
public:
    /// Height of the description while the unlock button shows, and without it.
    static constexpr float kDescriptionHeightWithUnlock = 250;
    static constexpr float kDescriptionHeight = 440;

    /// The card shown; none once it is gone.
    engine::Ref<ObjectStoreListItem> ObjectListItem;

    // The dialog's pieces, set with the scene.
    engine::ui::Image* ObjectImage = nullptr;
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Text* IncomeText = nullptr;
    engine::ui::Text* DescriptionText = nullptr;
    engine::ui::Text* DiameterText = nullptr;
    /// The captions beside the income and the diameter.
    engine::ui::Text* IncomeCaptionText = nullptr;
    engine::ui::Text* DiameterCaptionText = nullptr;
    engine::ui::Button* UnlockButton = nullptr;
    engine::ui::Text* UnlockButtonText = nullptr;
    engine::ui::RectTransform* DescriptionArea = nullptr;

    using BaseDialog::Show;

    void ColdBoot() override;
    /// Shows the kind of `item`.
    void Show(ObjectStoreListItem& item);
    void Show() override;
    /// Fills every piece from the card's kind.
    void UpdateDisplay();
    /// Hides, puts the store list away so the zoom can be seen, and unlocks.
    void OnUnlockButtonClicked();
    /// The kind's own text if there is one, else the merge recipe.
    std::string GetDescription() const;

private:
    void OnEnergyChanged();
};

}  // namespace game
