/*
 * Fills the dialog from one store card and passes a press of the unlock button back to that card.
 * Show stores the card and opens the dialog, then UpdateDisplay reads everything afresh; a change
 * of Energy repeats that fill while the dialog is open. The card may disappear in the meantime, so
 * each use fetches it again and checks for null.
 */
#include "game/store/object_info_dialog.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/locale/locale_manager.h"
#include "game/numbers/double_extension.h"
#include "game/numbers/number_helper.h"
#include "game/store/object_store_list_item.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/util/helpers.h"

namespace game {

void ObjectInfoDialog::ColdBoot() {
    if (UnlockButton != nullptr)
        UnlockButton->onClick.AddListener([this] { OnUnlockButtonClicked(); });
    // The unlock button wakes up as soon as the Energy is there.
    game->EventManager->onEnergyChanged.Subscribe(this, &ObjectInfoDialog::OnEnergyChanged);
    BaseDialog::ColdBoot();
}

void ObjectInfoDialog::Show(ObjectStoreListItem& item) {
    ObjectListItem = &item;
    Show();
}

void ObjectInfoDialog::Show() {
    BaseDialog::Show();
    UpdateDisplay();
}

void ObjectInfoDialog::OnEnergyChanged() {
    if (IsShowing()) UpdateDisplay();
}

std::string ObjectInfoDialog::GetDescription() const {
    const ObjectStoreListItem* item = ObjectListItem.Get();
    if (item == nullptr) return "";
    const ObjectConfig& config = item->ObjectConfig;
    LocaleManager* locale = LocaleManager::Instance;
    // A text under the picture's name wins over one under the kind's id, and the general merge
    // recipe is the last resort.
    if (locale != nullptr && locale->StringExists(config.SpriteName))
        return Helpers::Localize(config.SpriteName);
    // Kinds here share their pictures, so each also has a text of its own id.
    const std::string own = "object-description-" + std::to_string(config.Id);
    if (locale != nullptr && locale->StringExists(own)) return Helpers::Localize(own);
    std::string text = Helpers::Localize("object_default_description");
    // The recipe takes the kind with the id one lower as its ingredient: for id 5, count-1 and
    // name-1 come from kind 4, and count-2 is 1. If there is no such kind, they become 0 and an
    // empty name.
    const ObjectConfig* previous = item->MergeableObjectManager->GetObjectConfig(config.Id - 1);
    text =
        Helpers::LocalizeReplace(text, "count-1", previous != nullptr ? previous->MergeCount : 0);
    text = Helpers::LocalizeReplace(text, "name-1",
                                    previous != nullptr ? previous->Name() : std::string());
    text = Helpers::LocalizeReplace(text, "count-2", 1);
    return Helpers::LocalizeReplace(text, "name-2", config.Name());
}

void ObjectInfoDialog::UpdateDisplay() {
    ObjectStoreListItem* item = ObjectListItem.Get();
    // With its card gone the dialog closes rather than keep showing old details.
    if (item == nullptr) {
        Hide();
        return;
    }
    const ObjectConfig& config = item->ObjectConfig;
    const bool first = item->IsFirstUnlock();
    if (ObjectImage != nullptr) {
        ObjectImage->sprite = item->MergeableObjectManager->GetSpriteResource(config.SpriteName);
        // Before the first unlock the picture has the configured colour and turns grey while
        // unaffordable; afterwards it takes the card's own colour.
        ObjectImage->color = first ? config.SpriteColor : item->GetSpriteColor();
        ObjectImage->material = first && !item->IsAffordable() ? engine::Material::Grayscale
                                                               : engine::Material::Default;
    }
    if (TitleText != nullptr) TitleText->text = config.Name();
    if (IncomeText != nullptr)
        IncomeText->text =
            DoubleExtension::ToLetterSuffix(config.IncomeValue * game->GlobalIncomeMultiplier());
    if (DescriptionText != nullptr) DescriptionText->text = GetDescription();
    if (IncomeCaptionText != nullptr)
        IncomeCaptionText->text = Helpers::Localize("object-info-income");
    if (DiameterCaptionText != nullptr)
        DiameterCaptionText->text = Helpers::Localize("object-info-diameter");
    if (DiameterText != nullptr) {
        std::string diameter = NumberHelper::FormatDistance(config.RealDiameter);
        // Each space becomes a line break, so a text such as "12 km" puts the unit below the
        // number.
        for (char& c : diameter)
            if (c == ' ') c = '\n';
        DiameterText->text = diameter;
    }
    if (UnlockButton != nullptr) {
        // The button shows for any first unlock but can be pressed only when the card is
        // unlockable, so the price stays visible while Energy is short.
        UnlockButton->gameObject().SetActive(first);
        UnlockButton->SetInteractable(item->IsUnlockable());
    }
    if (UnlockButtonText != nullptr)
        UnlockButtonText->text = DoubleExtension::ToLetterSuffix(config.UnlockCost);
    // Only the height changes; the current width is passed back in.
    if (DescriptionArea != nullptr)
        DescriptionArea->SetSizeDelta({DescriptionArea->sizeDelta().x,
                                       first ? kDescriptionHeightWithUnlock : kDescriptionHeight});
}

void ObjectInfoDialog::OnUnlockButtonClicked() {
    Hide();
    game->EventManager->onUniverseLowerDragThresholdReached.Raise();
    // The card is fetched after the event, so one that disappeared while handlers ran is skipped.
    // Hiding does not clear the reference here.
    if (ObjectStoreListItem* item = ObjectListItem.Get()) item->PurchaseNewObjectUnlock();
}

}  // namespace game
