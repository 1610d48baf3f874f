/*
 * Draws one gizmo kind from a copied collection record and the level row that record selects.
 * UpdateUI is the centre: it re-reads the record, looks up the row, then derives lock, button,
 * progress and arrow from the two. An upgrade goes through the collection manager and comes back
 * to the screen by the same route. A crate reward instead freezes its own adjusted copy, which
 * isCrateReward protects from being re-read, so that flag must be set before any refresh.
 */
#include "game/gizmos/gizmo_collection_list_item.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/renderer_picture.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_info_dialog.h"
#include "game/gizmos/gizmo_list_item.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/gizmos/gizmo_stats_list_item.h"
#include "game/persistence/persistence_manager.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

void SetShown(engine::Component* c, bool shown) {
    if (c != nullptr) c->gameObject().SetActive(shown);
}

}  // namespace

const char* GizmoCollectionListItem::RarityName(ResourceType rarity) {
    switch (rarity) {
        case ResourceType::CommonGizmoCard:
            return "Common";
        case ResourceType::RareGizmoCard:
            return "Rare";
        case ResourceType::EpicGizmoCard:
            return "Epic";
        default:
            engine::Log::Warning("Unhandled rarity type. " + EnumName(rarity));
            return "Unknown";
    }
}

// Searches the collection's records in order and returns the first match by value, so callers may
// alter the result without touching the saved record. A missing collection gives the same level 1,
// zero card default as a missing record.
GizmoCollectionStateData GizmoCollectionListItem::PeekStateData(const game::Game& game,
                                                                GizmoType type) {
    const GizmoCollectionManager* collection = game.GizmoCollectionManager;
    if (collection != nullptr && collection->CollectionData != nullptr)
        for (const GizmoCollectionStateData& record : *collection->CollectionData)
            if (record.GizmoType == type) return record;
    GizmoCollectionStateData fresh;
    fresh.GizmoType = type;
    fresh.Level = 1;
    fresh.CardCount = 0;
    return fresh;
}

void GizmoCollectionListItem::Initialize(const game::GizmoConfig& config) {
    GizmoConfig = config;
    // Reset before ReadStateData, which does nothing while the flag is set; an item reused after a
    // reward would otherwise keep its old copy.
    isCrateReward = false;
    ReadStateData();
    UpdateUI();
    CreatePicture();
}

void GizmoCollectionListItem::InitializeAsCrateReward(GizmoType gizmoType, int32_t rewardAmount) {
    if (Game == nullptr || Game->GizmoManager == nullptr) return;
    GizmoConfig = Game->GizmoManager->GetGizmoConfigByType(gizmoType);
    isCrateReward = true;
    StateData = PeekStateData(*Game, gizmoType);
    // The reward must already be in the collection when this runs. With 10 cards held after a
    // reward of 3, the item starts at 7.
    StateData.CardCount -= rewardAmount;
    UpdateUI();
    CreatePicture();
}

void GizmoCollectionListItem::UpdateUIAsCrateReward() {
    UpdateUI();
    // These overrides follow UpdateUI because it hides the progress of a locked kind and shows the
    // button whenever AllowUpgrades is set.
    if (UpgradeProgressRoot != nullptr) UpgradeProgressRoot->SetActive(true);
    SetShown(UpgradeButton, false);
}

void GizmoCollectionListItem::ReadStateData() {
    if (isCrateReward || Game == nullptr || Game->GizmoCollectionManager == nullptr) return;
    StateData = PeekStateData(*Game, GizmoConfig.GizmoType);
}

void GizmoCollectionListItem::CreatePicture() {
    if (ImageRoot != nullptr && Game != nullptr && Game->GizmoManager != nullptr)
        CreateGizmoPicture(*Game->GizmoManager, GizmoConfig.GizmoType, *ImageRoot);
}

bool GizmoCollectionListItem::HasNextLevel() const {
    // Asks whether a row exists for the level after the current one, so the top level follows from
    // the configuration rather than a fixed number.
    return Game != nullptr &&
           GizmoStatsListItem::HasLevel(*Game, GizmoConfig.GizmoType, StateData.Level + 1);
}

bool GizmoCollectionListItem::IsUpgradeAvailable() const {
    // The top level's row asks for no cards: without a next level there is
    // nothing to upgrade to.
    return StateData.CardCount >= LevelConfig.CardCost && HasNextLevel();
}

bool GizmoCollectionListItem::CanUpgrade() const {
    return IsUpgradeAvailable() && Game != nullptr && Game->MergeCoins() >= LevelConfig.UpgradeCost;
}

bool GizmoCollectionListItem::IsLocked() const {
    // Without a game there is no player level to compare, so the item counts as locked.
    if (Game == nullptr) return true;
    return !StateData.IsUnlocked(Game->PlayerLevel(), GizmoConfig.UnlockPlayerLevel);
}

void GizmoCollectionListItem::UpdateUI() {
    if (Game == nullptr || Game->GizmoCollectionManager == nullptr) return;
    // The record comes first because its level picks the row, and the checks below read both.
    // Reversing the order would compare new cards with an old level's cost.
    ReadStateData();
    LevelConfig =
        Game->GizmoCollectionManager->GetGizmoLevelConfig(GizmoConfig.GizmoType, StateData.Level);
    const bool locked = IsLocked();
    const bool available = IsUpgradeAvailable();
    const bool topLevel = !HasNextLevel();

    if (TitleText != nullptr) TitleText->text = GizmoConfig.Name;
    if (RarityText != nullptr) {
        RarityText->text =
            "Level " + std::to_string(StateData.Level) + " " + RarityName(GizmoConfig.RarityType);
        switch (GizmoConfig.RarityType) {
            case ResourceType::RareGizmoCard:
                RarityText->color = RareColor;
                break;
            case ResourceType::EpicGizmoCard:
                RarityText->color = EpicColor;
                break;
            default:
                RarityText->color = CommonColor;
                break;
        }
    }
    if (RarityBackgroundImage != nullptr) {
        switch (GizmoConfig.RarityType) {
            case ResourceType::RareGizmoCard:
                RarityBackgroundImage->sprite = RareBackgroundSprite;
                break;
            case ResourceType::EpicGizmoCard:
                RarityBackgroundImage->sprite = EpicBackgroundSprite;
                break;
            default:
                RarityBackgroundImage->sprite = CommonBackgroundSprite;
                break;
        }
    }

    SetShown(UpgradeButton, AllowUpgrades);
    // Follows the coins as well as the cards: with enough cards, a cost of 200 and 150 coins held,
    // the button shows its price but cannot be pressed.
    if (UpgradeButton != nullptr) UpgradeButton->SetInteractable(CanUpgrade());
    if (UpgradeButtonText != nullptr)
        UpgradeButtonText->text = topLevel ? "Max" : std::to_string(LevelConfig.UpgradeCost);

    if (UpgradeProgressRoot != nullptr) UpgradeProgressRoot->SetActive(!locked);
    // Locked wins over the top level. Otherwise 7 cards against a cost of 10 read "7/10", and the
    // same 7 at the top level read just "7".
    if (ProgressText != nullptr)
        ProgressText->text = locked     ? "Locked"
                             : topLevel ? std::to_string(StateData.CardCount)
                                        : std::to_string(StateData.CardCount) + "/" +
                                              std::to_string(LevelConfig.CardCost);
    // A cost of zero or less fills the bar and avoids dividing by zero. Otherwise 7 of 10 cards
    // give 0.7, and 12 of 10 are held at 1.
    if (UpgradeProgressBar != nullptr)
        UpgradeProgressBar->fillAmount =
            LevelConfig.CardCost <= 0 ? 1.0f
                                      : std::clamp(static_cast<float>(StateData.CardCount) /
                                                       static_cast<float>(LevelConfig.CardCost),
                                                   0.0f, 1.0f);

    // The arrow ignores coins, so it can pulse above a button the player cannot afford to press.
    UpdateArrow(available && !locked);

    SetShown(LockedText, locked);
    if (ImageRoot != nullptr)
        if (auto* picture = ImageRoot->gameObject().GetComponent<engine::ui::RendererPicture>())
            picture->color.a = locked ? GizmoListItem::kLockedPictureAlpha : 1.0f;
    if (LockedText != nullptr)
        LockedText->text = "Unlock at level " + std::to_string(GizmoConfig.UnlockPlayerLevel);
}

void GizmoCollectionListItem::UpdateArrow(bool upgradeAvailable) {
    if (UpgradeArrow == nullptr) return;
    engine::Transform& arrow = *UpgradeArrow;
    // The rest position is taken once, before the first pulse. Reading it again later could catch
    // the arrow in mid-move and let it drift.
    if (!arrowRestKnown) {
        arrowRest = arrow.localPosition();
        arrowRestKnown = true;
    }
    if (!upgradeAvailable) {
        // The tweens are stopped before scale and position are restored, since a running pulse
        // would overwrite them.
        engine::Tweens::Kill(arrow);
        arrow.SetLocalScale(1);
        arrow.SetLocalPosition(arrowRest);
        arrow.gameObject().SetActive(false);
        return;
    }
    // UpdateUI runs often, and restarting a pulse already under way would make the arrow jump.
    if (arrow.gameObject().activeSelf() && engine::Tweens::IsTweening(arrow)) return;
    arrow.gameObject().SetActive(true);
    engine::Tweens::Scale(arrow, kArrowPulseScale, kArrowPulseTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // Shares its duration and easing with the scale tween, so squash and drop stay in step. From a
    // rest y of 50 the arrow sinks to 40 in 0.75 seconds and takes as long to return.
    engine::Tweens::LocalMoveY(arrow, arrowRest.y - kArrowPulseDrop, kArrowPulseTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void GizmoCollectionListItem::OnUpgradeButtonClicked() {
    if (!AllowUpgrades) {
        ShowInfo();
        return;
    }
    // The button is only pressable when this holds; the collection leaves
    // the checks to its caller.
    if (isCrateReward || !CanUpgrade()) return;
    // The upgrade comes before the save so the save includes it. StateData is only a copy, so the
    // item shows the result once the closing UpdateUI reads the record again.
    Game->GizmoCollectionManager->UpgradeGizmo(GizmoConfig.GizmoType);
    if (Game->PersistenceManager != nullptr) Game->PersistenceManager->SaveGame();
    Flash();
    engine::Audio::PlayCue("on-gizmo-upgraded");
    UpdateUI();
}

void GizmoCollectionListItem::Flash() {
    engine::ui::Image* flash = FlashEffectImage;
    if (flash == nullptr) return;
    // Ends a flash still running from an earlier upgrade, so the new one starts from transparent
    // without two tweens driving the same alpha.
    engine::Tweens::Kill(*flash);
    flash->gameObject().SetActive(true);
    flash->color = flash->color.WithAlpha(0);
    // Each leg is tied to the image as its target, which is what lets the Kill above find it.
    auto alpha = [flash](float to, float time) {
        return engine::Tweens::To<float>(
            engine::TweenTarget(*flash), [flash] { return flash->color.a; },
            [flash](float a) { flash->color = flash->color.WithAlpha(a); }, to, time);
    };
    // Held as a Ref and tested in the callback, because the object may be gone when the sequence
    // ends 1.1 seconds later.
    engine::Ref<engine::GameObject> object = &flash->gameObject();
    engine::Tweens::NewSequence(engine::TweenTarget(*flash))
        .Append(alpha(1, kFlashInTime))
        .Append(alpha(0, kFlashOutTime))
        .AppendCallback([object] {
            if (engine::GameObject* o = object.Get()) o->SetActive(false);
        });
}

void GizmoCollectionListItem::ShowInfo() {
    // A crate reward does not open the dialog.
    if (Game == nullptr || Game->UIManager == nullptr || isCrateReward) return;
    game::GizmoInfoDialog* dialog = Game->UIManager->GizmoInfoDialog;
    if (dialog == nullptr) return;
    // The info dialog's own item: it is already showing this kind.
    if (dialog->IsShowing() && dialog->GizmoConfig.GizmoType == GizmoConfig.GizmoType) return;
    dialog->Show(GizmoConfig);
}

}  // namespace game
