#pragma once
// One offer of the store: a title, a picture and a price, a buy button that
// pays in Gems, Merge Coins or nothing, and a "collected" overlay for the
// offers that are bought once. A daily deal points at its saved record; any
// other offer keeps a record of its own that is never saved.

#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/sequence.h"
#include "game/config/config_records.h"
#include "game/persistence/game_state_data.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class Game;
class ResourceDisplay;

class StoreListItemBase : public engine::Component {
public:
    game::Game* Game = nullptr;
    /// The offer: price, reward, title and picture.
    game::StoreConfig StoreConfig;

    // Set with the scene (any may be null).
    engine::GameObject* IsCollectedRoot = nullptr;
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Button* PurchaseButton = nullptr;
    engine::ui::Image* RewardImage = nullptr;
    engine::ui::Image* FlashEffectImage = nullptr;
    ResourceDisplay* CostResourceDisplay = nullptr;
    /// A flash over the item once it is bought.
    bool FlashEffectAfterPurchase = true;
    /// Bought once: the record is marked collected by the purchase.
    bool MarkAsCollectedAfterPurchase = false;

    /// The item's record: a daily deal's saved one, else the item's own;
    /// null once its deal is gone (nothing to buy then).
    game::DailyDealStateData* DailyDealStateData = &ownRecord;

    /// Once, when the item is made (after its config is set).
    virtual void Coldboot();
    /// The purchase: the common start here, the kind's pay and grant after it.
    virtual void OnClick();
    virtual void UpdateUI();

    /// The analytics event of a purchase paid in Gems.
    void TrackGemSpend();
    void MarkAsCollected(bool isCollected);
    void DoFlashEffect();
    /// Buyable now: the button answers and the record is not collected.
    bool IsAvailable() const;
    /// The player can pay the price.
    bool CanAfford() const;

protected:
    /// Pays the price (a free offer costs nothing).
    void Pay();
    /// Saves the game at once, so a purchase is never lost nor paid twice.
    void SavePurchase();

private:
    game::DailyDealStateData ownRecord;
    engine::Sequence seq;
};

}  // namespace game
