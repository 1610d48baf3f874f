/*
 * Sells a skip of game time: the title gets its duration at cold boot, and a click pays, skips and
 * saves.
 */
#include "game/store/time_skip_offer_list_item.h"

#include "engine/audio/audio.h"
#include "game/core/game.h"
#include "game/numbers/time_formatter.h"
#include "game/ui/ui_manager.h"
#include "game/util/helpers.h"

namespace game {

void TimeSkipOfferListItem::Coldboot() {
    // Must precede the base call, whose UpdateUI copies the description into the title.
    StoreConfig.RewardDescription = Helpers::LocalizeReplace(
        StoreConfig.RewardDescription, "0",
        TimeFormatter::FormatDurationOneWordMedium(StoreConfig.RewardAmount));
    StoreListItemBase::Coldboot();
}

void TimeSkipOfferListItem::OnClick() {
    // Tested before the base OnClick, which may mark the record collected and so make this false.
    if (!IsAvailable()) return;
    StoreListItemBase::OnClick();
    Pay();
    // Paid in Gems, the idle dialog does not offer to double the skip for more.
    Game->SkipGameTime(static_cast<float>(StoreConfig.RewardAmount),
                       StoreConfig.CostType == ResourceType::Gem
                           ? SkipTimeIdleDialogBehavior::HideGems
                           : SkipTimeIdleDialogBehavior::None);
    engine::Audio::PlayCue("on-create-gizmo");
    if (Game->UIManager != nullptr)
        Game->UIManager->DoFlashEffect(TimeSkipFlashEffectColor, kFlashSeconds,
                                       engine::Ease::Linear);
    // Last, so the save follows both the payment and the skip.
    SavePurchase();
}

}  // namespace game
