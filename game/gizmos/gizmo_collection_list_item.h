#pragma once
// One kind in the gizmo collection: its picture, level and rarity, the cards
// held against the cards the next level needs, and the upgrade button. The
// info dialog embeds one (with upgrades allowed); the crate sequence shows
// one as a card reward.

#include <cstdint>

#include "engine/math.h"
#include "engine/object.h"
#include "game/config/config_records.h"
#include "game/persistence/game_state_data.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace engine {
class Sprite;
}

namespace game {

class Game;

class GizmoCollectionListItem : public engine::Component {
public:
    /// The upgrade arrow's pulse: scale, drop (units) and seconds per leg.
    static constexpr engine::Vec2 kArrowPulseScale{1.03f, 0.85f};
    static constexpr float kArrowPulseDrop = 10;
    static constexpr float kArrowPulseTime = 0.75f;
    /// The flash after an upgrade: in, then out (seconds).
    static constexpr float kFlashInTime = 0.3f;
    static constexpr float kFlashOutTime = 0.8f;

    game::Game* Game = nullptr;
    engine::ui::Image* FlashEffectImage = nullptr;
    engine::ui::Button* UpgradeButton = nullptr;
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Text* RarityText = nullptr;
    engine::ui::Text* ProgressText = nullptr;
    engine::ui::Text* UpgradeButtonText = nullptr;
    engine::ui::Text* LockedText = nullptr;
    /// Holds the live picture.
    engine::Transform* ImageRoot = nullptr;
    /// Whether the upgrade button shows (and upgrades rather than opening the info dialog).
    bool AllowUpgrades = false;
    engine::GameObject* UpgradeProgressRoot = nullptr;
    /// The bar's fill (a filled image).
    engine::ui::Image* UpgradeProgressBar = nullptr;
    engine::Transform* UpgradeArrow = nullptr;
    engine::Color CommonColor = engine::Color::White();
    engine::Color RareColor = engine::Color::White();
    engine::Color EpicColor = engine::Color::White();
    engine::ui::Image* RarityBackgroundImage = nullptr;
    const engine::Sprite* CommonBackgroundSprite = nullptr;
    const engine::Sprite* RareBackgroundSprite = nullptr;
    const engine::Sprite* EpicBackgroundSprite = nullptr;
    /// The kind's record, or (a crate reward) a copy of it as it was before the reward.
    GizmoCollectionStateData StateData;
    GizmoLevelConfig LevelConfig;
    game::GizmoConfig GizmoConfig;

    /// The kind's record, the texts, the picture.
    void Initialize(const game::GizmoConfig& config);
    /// A card reward: the record as it was before `rewardAmount` cards of
    /// `gizmoType` were added (so the count can tick up).
    void InitializeAsCrateReward(GizmoType gizmoType, int32_t rewardAmount);
    /// The crate sequence's refresh: the progress shows, the upgrade button does not.
    void UpdateUIAsCrateReward();
    /// Level, rarity, button, progress, arrow and lock from StateData.
    void UpdateUI();
    /// The upgrade button: an upgrade (saved at once) when allowed, else the info dialog.
    void OnUpgradeButtonClicked();
    /// A tap on the item: the info dialog.
    void ShowInfo();

    /// The kind has a level above its current one.
    bool HasNextLevel() const;
    /// Enough cards for the next level (and there is one).
    bool IsUpgradeAvailable() const;
    /// Available, and the Merge Coins cover it.
    bool CanUpgrade() const;
    bool IsLocked() const;
    /// The kind's record as the screens show it: a copy of the collection's,
    /// or level 1 with no cards while there is none. Reading it adds no
    /// record (a gizmo of the kind, a picture's too, asks the collection and does).
    static GizmoCollectionStateData PeekStateData(const game::Game& game, GizmoType type);
    /// "Common", "Rare", "Epic"; "Unknown" (and a warning) otherwise.
    static const char* RarityName(ResourceType rarity);

private:
    void UpdateArrow(bool upgradeAvailable);
    void Flash();
    /// Reads the live record again (not for a crate reward's copy).
    void ReadStateData();
    void CreatePicture();

    bool isCrateReward = false;
    bool arrowRestKnown = false;
    engine::Vec2 arrowRest{};
};

}  // namespace game
