#pragma once
// One stat row of the gizmo info dialog: the stat's name, its value at the
// kind's current level and, when an upgrade changes it, the value after the
// next upgrade behind an arrow.

#include <cstdint>
#include <string>

#include "engine/object.h"
#include "game/config/config_records.h"
#include "game/gizmos/gizmo_type.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class Game;
class GizmoCollectionListItem;

class GizmoStatsListItem : public engine::Component {
public:
    /// Seconds of the flash after an upgrade changed the row.
    static constexpr float kFlashTime = 0.75f;

    game::Game* Game = nullptr;
    engine::ui::Image* ContainerImage = nullptr;
    engine::ui::Text* StatTitle = nullptr;
    engine::ui::Text* StatValue = nullptr;
    engine::ui::Text* StatValueUpgraded = nullptr;
    engine::GameObject* UpgradeArrow = nullptr;
    engine::ui::Image* FlashEffect = nullptr;
    game::GizmoLevelConfig CurrentLevelConfig;
    /// The row of the level after the current one (the current row at the top level).
    game::GizmoLevelConfig NextLevelConfig;
    game::GizmoType GizmoType = game::GizmoType::Null;
    game::GizmoStatType StatType = game::GizmoStatType::MaxCount;
    /// The collection item above the rows (set by the dialog).
    GizmoCollectionListItem* ListItem = nullptr;

    /// After Game, GizmoType and StatType are set: the rows, then the texts.
    void Initialize();
    /// Reads the current and the next level row again.
    void UpdateConfigs();
    /// Reads the rows again and says whether either shown value changes.
    bool UpdateConfigsAndCheckChanged();
    /// Title, value, and the next value with its arrow when the two differ.
    void UpdateUI();
    /// The cue "on-gizmo-stat-upgraded", a white flash fading out, the new texts.
    void Flash();

    /// The row's title ("Cooldown"); empty for a stat without one.
    static std::string TitleOf(GizmoStatType type);
    /// The stat's value in `row` as the row shows it ("1.5x", "4s");
    /// empty (and a warning) for a stat the screens do not know.
    static std::string ValueText(GizmoStatType type, const GizmoLevelConfig& row);
    /// Whether the configuration has a row for the kind at `level`.
    static bool HasLevel(const game::Game& game, game::GizmoType type, int32_t level);
    /// Plain decimal notation without trailing zeros: 1.5, 2, 0.75.
    static std::string FormatNumber(float value);

private:
    /// The texts the row shows now (set by UpdateUI).
    std::string shownValue;
    std::string shownNextValue;
};

}  // namespace game
