#pragma once
// One card of the object store: one kind of the chain walked from locked to
// retired. Locked until unlocked (with a gem bonus); then copies are bought
// with Energy at a geometric price, holding the button buys faster and
// faster; when bought and merged copies reach the maximum a zap charges on
// trusted time; the zap releases free copies one by one and tops them up to
// whole merge groups; a tap then promotes the card out of the store, which
// reveals the next kind. The state lives in the kind's store record, so a
// card rebuilt after a resume carries on where it was.

#include <string>

#include "engine/math.h"
#include "game/config/config_records.h"
#include "game/store/object_store_list_item_state.h"
#include "game/util/state_machine.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class Game;
class MergeableObjectManager;
class ObjectStoreManager;
struct StoreItemStateData;

class ObjectStoreListItem : public StateMachine<ObjectStoreListItemState> {
public:
    /// Real seconds between two copies released by a zap.
    static constexpr float ZapDelay = 0.08f;
    /// Charge time from which the skip can be paid with merge coins and no longer with an ad.
    static constexpr double kLongZapSkipSeconds = 14400;

    game::Game* Game = nullptr;
    game::MergeableObjectManager* MergeableObjectManager = nullptr;
    ObjectStoreManager* StoreManager = nullptr;
    /// The kind this card sells.
    game::ObjectConfig ObjectConfig;
    /// The kind's store record, in the store's list (null once the card is cleared away).
    StoreItemStateData* StoreItemData = nullptr;

    // The card's pieces, set by the card template.
    engine::ui::RectTransform* Container = nullptr;
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Text* ButtonText = nullptr;
    engine::ui::Text* TotalCountText = nullptr;
    engine::ui::Text* GemBonusText = nullptr;
    engine::ui::Text* PurchaseCountText = nullptr;
    engine::ui::Button* PurchaseButton = nullptr;
    engine::ui::Button* IconButton = nullptr;
    engine::ui::Image* ContainerImage = nullptr;
    engine::ui::Image* LockIcon = nullptr;
    engine::ui::Image* EnergyIcon = nullptr;
    engine::ui::Image* ObjectIcon = nullptr;
    engine::ui::Image* ButtonImage = nullptr;
    engine::ui::Image* FlashEffectImage = nullptr;
    /// The gem bonus label's row (label and gem), shown while locked with a bonus.
    engine::GameObject* GemBonusRoot = nullptr;
    /// The count badge ("3/10", the charge timer); hidden while promoting.
    engine::GameObject* TotalCountRoot = nullptr;
    /// The multi-buy badge ("3x").
    engine::GameObject* PurchaseCountRoot = nullptr;

    engine::Color NormalTitleColor = engine::Color::White();
    engine::Color LockedItemTitleColor = engine::Color::White();
    engine::Color LockedItemTitleColorUnlockable = engine::Color::White();
    engine::Color DiscountedButtonTextColor = engine::Color::White();
    engine::Color NormalButtonTextColor = engine::Color::White();
    engine::Color NormalEnergyIconColor = engine::Color::White();
    engine::Color LockedButtonTextColor = engine::Color::White();
    engine::Color LockedEnergyIconColor = engine::Color::White();
    /// Tints of the card and of its button per kind of action.
    engine::Color NormalContainerColor = engine::Color::White();
    engine::Color LockedContainerColor = engine::Color::White();
    engine::Color NormalButtonColor = engine::Color::White();
    engine::Color NewObjectButtonColor = engine::Color::White();
    engine::Color ChargingButtonColor = engine::Color::White();
    const engine::Sprite* NormalButtonSprite = nullptr;
    const engine::Sprite* NewObjectButtonSprite = nullptr;
    const engine::Sprite* NormalContainerSprite = nullptr;
    const engine::Sprite* LockedContainerSprite = nullptr;

    ObjectStoreListItemState State() const override;
    /// Writes the record's state first, then enters the state.
    void SetState(ObjectStoreListItemState value) override;

    bool IsLocked() const;
    /// Never unlocked in any run.
    bool IsFirstUnlock() const;
    /// The next kind of the chain, and the player has its unlock cost.
    bool IsUnlockable() const;
    int32_t GetUnlockGemBonus() const;
    int32_t TotalObjectCount() const;
    /// The kind's maximum; the first kind of a later run loses half the
    /// previous kind's maximum.
    int32_t MaxedObjectCount() const;
    bool IsMaxedCountReached() const;
    int32_t GetMaxPossibleUpgradeCount() const;
    /// Trusted seconds until the zap is charged (negative once it is).
    double GetZapChargeTimeRemaining() const;
    /// Kinds are zapped in chain order: blocked until the previous kind is promoted.
    bool IsZapBlocked() const;
    bool CanBeZapped() const;
    bool IsAffordable() const;
    /// The price of the next purchase and, in `count`, how many copies it buys.
    double GetObjectCost(int32_t* count) const;
    double GetObjectCost() const { return GetObjectCost(nullptr); }
    /// Cost of copies `from` up to `to` (copy k costs InitialCost × CostIncrease^k).
    double GetTotalUpgradeCost(int32_t from, int32_t to) const;
    engine::Color GetSpriteColor() const;
    bool ShouldBePointedAtByArrow() const;
    bool IsFirstInList() const;
    float ScrollNormalizedX() const;

    /// Classifies a fresh record and shows the kind's picture.
    void Initialize();
    /// The main button.
    void OnClick();
    /// The picture: the kind's info dialog.
    void OnClickMoreInfo() { ShowObjectInfoDialog(); }
    void ShowObjectInfoDialog();
    void OnPointerDown();
    void OnPointerUp();

    void PurchaseObject();
    void PurchaseUnlock();
    /// Unlocks when the player has the unlock cost.
    void PurchaseNewObjectUnlock();
    void BeginZapping();
    void PromoteObject();
    void AfterObjectPromoted();
    void CheckTransitionFromNormalToMaxed();
    void RewardUnlockBonus();
    void UpdateDisplay();
    void AnimateObjectIcon();

    /// Gems to skip the charge: ceiling(remaining ÷ ZapSkipSecondsPerGem).
    int32_t GetZapSkipGemCost() const;
    /// Merge coins to skip a charge of 4 hours or more; 0 (no such option) below.
    int32_t GetMergeCoinSkipCost() const;
    /// A video may skip only a charge of less than 4 hours.
    bool AllowAdViewForZapSkip() const;
    void OnOfferRewarded(bool success);
    void OnOfferClosed(bool success);

    /// Whether the promotion animation is running.
    bool IsAnimatingPromotion() const { return promoting; }

    void Update() override;

private:
    void UpdateHoldToBuy();
    void UpdateZapping();
    void ShowZapSkipOffer();
    void AnimatePromotion();
    /// The whole window already runs past the chain: nothing is left to reveal.
    bool IsPastEndOfChain() const;
    /// What a state shows on the card.
    struct CardLook {
        std::string title;
        engine::Color titleColor;
        std::string button;
        engine::Color buttonTextColor;
        const std::string* count;  ///< null: the count badge is hidden
        bool buttonShown;
        bool buttonInteractable;
        bool iconInteractable;
        bool grayscaleIcon;
        const engine::Color* energyIconColor;  ///< null: no Energy symbol, the label centred
        const engine::Sprite* buttonSprite;
        engine::Color buttonColor;
    };
    void ShowCard(const CardLook& look);
    void ShowEnergyIcon(bool shown);
    void SetIconLook(bool grayscale);
    /// Sets the title, a size smaller when it would take more than two lines.
    void SetTitle(const std::string& title);

    bool isPointerDown = false;
    float pointerDownStartTime = 0;
    float nextPointerHoldTriggerTime = 0;
    bool promoting = false;
    float titleFontSize = 0;
};

}  // namespace game
