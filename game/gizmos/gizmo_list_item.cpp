/*
 * Drives one shop card: what it shows, whether its button can be pressed, and the purchase itself.
 * The count is taken afresh from GizmoManager on each call, while the level row is a stored copy,
 * so UpdateConfigs has to run after a level change and before UpdateUI. Price, limit and lock are
 * worked out by small queries that UpdateUI and CanBuy share, which keeps the button in step with
 * what Buy accepts.
 */
#include "game/gizmos/gizmo_list_item.h"

#include <algorithm>
#include <random>
#include <string>

#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/renderer_picture.h"
#include "engine/ui/text.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_list_item.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_info_dialog.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/ui/ui_manager.h"
#include "game/util/helpers.h"

namespace game {
namespace {

void SetShown(engine::Component* c, bool shown) {
    if (c != nullptr) c->gameObject().SetActive(shown);
}

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

}  // namespace

// Checking first keeps a kind that cannot be made from logging a warning, and from clearing
// imageRoot, whose children CreateDisplayOnlyGizmo destroys before it tries to make the new one.
Gizmo* CreateGizmoPicture(GizmoManager& manager, GizmoType type, engine::Transform& imageRoot) {
    if (!manager.CanCreateGizmo(type)) return nullptr;
    // A new gizmo takes a random place, which a picture does not use.
    const std::mt19937 saved = engine::Random::Engine();
    // The random engine is copied before this call and put back after it, so the numbers drawn for
    // the unused place are drawn again by the next user.
    Gizmo* gizmo = manager.CreateDisplayOnlyGizmo(type, imageRoot);
    engine::Random::Engine() = saved;
    if (auto* picture = imageRoot.gameObject().GetComponent<engine::ui::RendererPicture>())
        picture->Adopt();
    return gizmo;
}

void GizmoListItem::Initialize() {
    // Scripts find a kind's card by name: "GizmoSlotBumper/GizmoBuyButton".
    gameObject().name = "GizmoSlot" + EnumName(GizmoConfig.GizmoType);
    if (ImageRoot != nullptr && GizmoManager != nullptr)
        CreateGizmoPicture(*GizmoManager, GizmoConfig.GizmoType, *ImageRoot);
    // Only the data is prepared here; the texts and the button wait for a call to UpdateUI.
    UpdateConfigs();
}

void GizmoListItem::UpdateConfigs() {
    // The overload that takes a level is used because it adds no record to the collection; drawing
    // a card should not change the saved list.
    if (Game != nullptr && Game->GizmoCollectionManager != nullptr)
        GizmoLevelConfig = Game->GizmoCollectionManager->GetGizmoLevelConfig(
            GizmoConfig.GizmoType,
            GizmoCollectionListItem::PeekStateData(*Game, GizmoConfig.GizmoType).Level);
}

int32_t GizmoListItem::Count() const {
    if (GizmoManager == nullptr) return 0;
    return static_cast<int32_t>(GizmoManager->GetGizmosInUniverse(GizmoConfig.GizmoType).size());
}

// The last price repeats once the list runs out. With costs 10, 25 and 60, the first gizmo costs
// 10, the third 60, and with five placed the index is min(5, 2) = 2, so the sixth costs 60 too.
int32_t GizmoListItem::MergeCoinCost() const {
    const std::vector<int32_t>& cost = GizmoConfig.Cost;
    if (cost.empty()) return 0;
    const auto last = static_cast<int32_t>(cost.size()) - 1;
    return cost[static_cast<size_t>(std::min(Count(), last))];
}

bool GizmoListItem::IsUnlocked() const {
    return Game != nullptr && GizmoCollectionListItem::PeekStateData(*Game, GizmoConfig.GizmoType)
                                  .IsUnlocked(Game->PlayerLevel(), GizmoConfig.UnlockPlayerLevel);
}

// A MaxCount of zero means no limit, which is also what a missing level row gives, since it reads
// as zeros.
bool GizmoListItem::IsLimitReached() const {
    return GizmoLevelConfig.MaxCount > 0 && Count() >= GizmoLevelConfig.MaxCount;
}

// The order matters: IsUnlocked is false without a Game, so the coins are never read through a
// null pointer.
bool GizmoListItem::CanBuy() const {
    return IsUnlocked() && !IsLimitReached() && Game->MergeCoins() >= MergeCoinCost();
}

void GizmoListItem::UpdateUI() {
    const int32_t count = Count();
    const int32_t max = GizmoLevelConfig.MaxCount;
    SetText(TitleText, GizmoConfig.Name);
    SetShown(SubText, max > 0);
    SetText(SubText, std::to_string(count) + "/" + std::to_string(max));

    const bool locked = !IsUnlocked();
    if (LockIcon != nullptr) LockIcon->SetActive(locked);
    if (ImageRoot != nullptr)
        if (auto* picture = ImageRoot->gameObject().GetComponent<engine::ui::RendererPicture>())
            picture->color.a = locked ? kLockedPictureAlpha : 1.0f;
    // The lock is tested before the limit and the price, so a locked card shows its unlock level
    // whatever the count or the coins. A card without a Game counts as locked and returns here,
    // ahead of the use of Game further down.
    if (locked) {
        SetShown(Button, false);
        if (Button != nullptr) Button->SetInteractable(false);
        SetShown(ButtonCostText, false);
        SetShown(UnlockText, true);
        SetText(UnlockText, Helpers::LocalizeReplace(Helpers::Localize("gizmo-item-unlock"),
                                                     "level", GizmoConfig.UnlockPlayerLevel));
        SetText(SubText, Helpers::Localize("item-locked"));
        if (ContainerImage != nullptr) ContainerImage->sprite = LockedContainerSprite;
        return;
    }
    if (ContainerImage != nullptr) ContainerImage->sprite = NormalContainerSprite;
    if (IsLimitReached()) {
        SetShown(Button, false);
        if (Button != nullptr) Button->SetInteractable(false);
        SetShown(ButtonCostText, false);
        SetShown(UnlockText, true);
        SetText(UnlockText, "Max\nReached");
        return;
    }
    const int32_t cost = MergeCoinCost();
    SetShown(Button, true);
    // A price the player cannot pay leaves the button visible but not pressable, unlike a locked
    // or full kind, whose button is hidden.
    if (Button != nullptr) Button->SetInteractable(Game->MergeCoins() >= cost);
    SetShown(ButtonCostText, true);
    SetText(ButtonCostText, std::to_string(cost));
    SetShown(UnlockText, false);
}

void GizmoListItem::Buy() {
    // The button is only pressable when this holds; a call from elsewhere
    // must not place a gizmo past its limit or run the coins below zero.
    if (Game == nullptr || GizmoManager == nullptr || !CanBuy()) return;
    GizmoManager->PurchaseGizmo(GizmoConfig.GizmoType);
    // PurchaseGizmo takes the coins before the new gizmo joins the list, so a refresh made at that
    // moment still counts the old number. This one shows the new count and the next price.
    UpdateUI();
}

void GizmoListItem::ShowInfo() {
    if (Game == nullptr || Game->UIManager == nullptr) return;
    if (game::GizmoInfoDialog* dialog = Game->UIManager->GizmoInfoDialog) dialog->Show(GizmoConfig);
}

}  // namespace game
