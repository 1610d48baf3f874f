/*
 * Fills one offer's widgets from its StoreConfig and runs the start of a purchase that the kinds
 * of offer share. UpdateUI reads the price, the player's resources and the collected flag of the
 * record; OnClick may set that flag and covers the item. OnClick neither checks nor takes the
 * price, so a subclass tests IsAvailable before calling it, then calls Pay, grants the reward and
 * ends with SavePurchase.
 */
#include "game/store/store_list_item_base.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_manager.h"
#include "game/art/asset_manager.h"
#include "game/core/game.h"
#include "game/persistence/persistence_manager.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/resource_display.h"
#include "game/ui/ui_manager.h"

namespace game {

void StoreListItemBase::Coldboot() {
    UpdateUI();
}

bool StoreListItemBase::CanAfford() const {
    return Game != nullptr && Game->PlayerData != nullptr &&
           Game->HasResource(StoreConfig.CostType, StoreConfig.CostAmount);
}

void StoreListItemBase::UpdateUI() {
    if (TitleText != nullptr) TitleText->text = StoreConfig.RewardDescription;
    if (RewardImage != nullptr && Game != nullptr && Game->AssetManager != nullptr)
        RewardImage->sprite = Game->AssetManager->LoadSprite(StoreConfig.RewardSpriteName);
    if (CostResourceDisplay != nullptr) {
        CostResourceDisplay->SetAmount(StoreConfig.CostAmount);
        CostResourceDisplay->SetResourceType(StoreConfig.CostType);
        // "Free" says it all: no icon beside it.
        if (CostResourceDisplay->ResourceIcon != nullptr)
            CostResourceDisplay->ResourceIcon->gameObject().SetActive(StoreConfig.CostType !=
                                                                      ResourceType::FreeResource);
    }
    if (PurchaseButton != nullptr) PurchaseButton->SetInteractable(CanAfford());
    // A null record counts as collected: an offer whose deal is gone shows the overlay and loses
    // its button.
    MarkAsCollected(DailyDealStateData == nullptr || DailyDealStateData->IsCollected);
}

void StoreListItemBase::MarkAsCollected(bool isCollected) {
    if (IsCollectedRoot != nullptr) IsCollectedRoot->SetActive(isCollected);
    if (PurchaseButton != nullptr) PurchaseButton->gameObject().SetActive(!isCollected);
}

bool StoreListItemBase::IsAvailable() const {
    return DailyDealStateData != nullptr && !DailyDealStateData->IsCollected && CanAfford();
}

void StoreListItemBase::OnClick() {
    TrackGemSpend();
    // Set before the subclass saves, so the flag is already in place when SavePurchase runs. From
    // here on IsAvailable returns false for this record.
    if (MarkAsCollectedAfterPurchase && DailyDealStateData != nullptr) {
        DailyDealStateData->IsCollected = true;
        MarkAsCollected(true);
    }
    if (FlashEffectAfterPurchase) DoFlashEffect();
    // The store tab counts what is left to take.
    if (Game != nullptr && Game->UIManager != nullptr && Game->UIManager->BottomTabs != nullptr)
        Game->UIManager->BottomTabs->UpdateBadges();
}

void StoreListItemBase::TrackGemSpend() {
    if (StoreConfig.CostType != ResourceType::Gem || Game == nullptr ||
        Game->AnalyticsManager == nullptr)
        return;
    Game->AnalyticsManager->LogEvent("GemSpent",
                                     {{"gem_amount", StoreConfig.CostAmount},
                                      {"purchase_type", EnumName(StoreConfig.RewardType)},
                                      {"purchase_amount", StoreConfig.RewardAmount}});
}

void StoreListItemBase::DoFlashEffect() {
    engine::Audio::PlayCue("on-gizmo-upgraded");
    if (FlashEffectImage == nullptr) return;
    engine::ui::Image* flash = FlashEffectImage;
    // A purchase during a running flash must stop the old fade first, or its callback would switch
    // the image off in the middle of the new one.
    engine::Tweens::Kill(*flash);
    seq.Kill();
    flash->gameObject().SetActive(true);
    // The fade starts from whatever alpha its getter reads, so the image is made transparent
    // first. It then rises to 1 in 0.3 s, falls to 0 in 0.8 s and is switched off after 1.1 s.
    flash->color = flash->color.WithAlpha(0);
    auto fade = [flash](float to, float seconds) {
        return engine::Tweens::To<float>(
            engine::TweenTarget(*flash), [flash] { return flash->color.a; },
            [flash](float a) { flash->color = flash->color.WithAlpha(a); }, to, seconds);
    };
    seq = engine::Tweens::NewSequence(*flash);
    seq.Append(fade(1, 0.3f)).Append(fade(0, 0.8f)).AppendCallback([flash] {
        flash->gameObject().SetActive(false);
    });
}

void StoreListItemBase::Pay() {
    // A free offer has nothing to take.
    if (StoreConfig.CostType == ResourceType::FreeResource) return;
    // The price goes in as a negative increment: a cost of 50 adds -50. Game is not checked here;
    // a caller that passed IsAvailable knows it is set.
    Game->IncrementResource(StoreConfig.CostType, -StoreConfig.CostAmount);
}

void StoreListItemBase::SavePurchase() {
    if (Game->PersistenceManager != nullptr) Game->PersistenceManager->SaveGame();
}

}  // namespace game
