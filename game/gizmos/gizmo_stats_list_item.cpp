/*
 * Fills one stat row with the text for the current level and the text for the next, and shows the
 * second only where the two differ. The level rows are read first and the texts made from them
 * second, so the update of the rows must come before that of the interface. The texts last shown
 * are kept, which lets a later read of the rows tell whether the player would see a change. That
 * check leaves the labels and the kept texts alone; a flash or an interface update brings them up
 * to date.
 */
#include "game/gizmos/gizmo_stats_list_item.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_list_item.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/numbers/time_formatter.h"

namespace game {

std::string GizmoStatsListItem::FormatNumber(float value) {
    // The shortest fixed notation that reads back as the same float: 1.1f
    // is "1.1", not the digits of its binary value.
    char buffer[64];
    // The buffer holds any finite float in this notation: the largest has 39 digits, and the
    // tiniest stay under 64 characters with their leading zeros. No terminator is written, so the
    // string is cut at `result.ptr`.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

std::string GizmoStatsListItem::TitleOf(GizmoStatType type) {
    switch (type) {
        case GizmoStatType::MaxCount:
            return "Max";
        case GizmoStatType::CooldownTime:
            return "Cooldown";
        case GizmoStatType::ActiveTime:
            return "Active Time";
        case GizmoStatType::Force:
            return "Force";
        case GizmoStatType::Size:
            return "Size";
        case GizmoStatType::Speed:
            return "Speed";
        case GizmoStatType::EnergyMultiplier:
            return "Energy Multiplier";
        case GizmoStatType::Mass:
            return "Mass";
    }
    return {};
}

std::string GizmoStatsListItem::ValueText(GizmoStatType type, const GizmoLevelConfig& row) {
    switch (type) {
        case GizmoStatType::MaxCount:
            return std::to_string(row.MaxCount);
        case GizmoStatType::CooldownTime:
            return TimeFormatter::FormatDurationOneWordShort(row.CooldownTime);
        case GizmoStatType::ActiveTime:
            return TimeFormatter::FormatDurationOneWordShort(row.ActiveTime);
        case GizmoStatType::Force:
            return FormatNumber(row.Force) + "x";
        case GizmoStatType::Size:
            return FormatNumber(row.Size) + "x";
        case GizmoStatType::Speed:
            return FormatNumber(row.Speed) + "x";
        case GizmoStatType::EnergyMultiplier:
            return FormatNumber(row.EnergyMultiplier) + "x";
        case GizmoStatType::Mass:
            return FormatNumber(row.Mass) + "X";
    }
    engine::Log::Warning("Unhandled GizmoStatType: " + EnumName(type));
    return {};
}

void GizmoStatsListItem::Initialize() {
    UpdateConfigs();
    UpdateUI();
}

void GizmoStatsListItem::UpdateConfigs() {
    // Without a game or a collection manager the rows keep what they held before.
    if (Game == nullptr || Game->GizmoCollectionManager == nullptr) return;
    GizmoCollectionManager& collection = *Game->GizmoCollectionManager;
    const int32_t level = GizmoCollectionListItem::PeekStateData(*Game, GizmoType).Level;
    CurrentLevelConfig = collection.GetGizmoLevelConfig(GizmoType, level);
    // At the top level there is no next row: the row shows no change rather
    // than every stat falling to 0.
    const int32_t next = level + 1;
    // With rows for levels 1 to 5, level 4 is paired with row 5, while level 5 is paired with
    // itself, which makes both texts equal and hides the arrow.
    NextLevelConfig = HasLevel(*Game, GizmoType, next)
                          ? collection.GetGizmoLevelConfig(GizmoType, next)
                          : CurrentLevelConfig;
}

bool GizmoStatsListItem::HasLevel(const game::Game& game, game::GizmoType type, int32_t level) {
    if (game.Config == nullptr) return false;
    const std::vector<GizmoLevelConfig>& rows = game.Config->GizmoLevelConfigList;
    // The kind and the level must both match, so the list needs no particular order. An empty list
    // gives false.
    return std::any_of(rows.begin(), rows.end(), [type, level](const GizmoLevelConfig& row) {
        return row.GizmoType == type && row.Level == level;
    });
}

bool GizmoStatsListItem::UpdateConfigsAndCheckChanged() {
    UpdateConfigs();
    // Texts are compared rather than numbers, so a change in another stat of the row, or one lost
    // in formatting, does not count. The kept texts stay old here, so the answer remains true on
    // repeated calls until UpdateUI runs.
    return ValueText(StatType, CurrentLevelConfig) != shownValue ||
           ValueText(StatType, NextLevelConfig) != shownNextValue;
}

void GizmoStatsListItem::UpdateUI() {
    shownValue = ValueText(StatType, CurrentLevelConfig);
    shownNextValue = ValueText(StatType, NextLevelConfig);
    // Decides the upgraded value and the arrow together, so neither appears without the other.
    // "1.5x" against "1.75x" shows both; "2x" against "2x" hides both.
    const bool differs = shownValue != shownNextValue;
    if (StatTitle != nullptr) StatTitle->text = TitleOf(StatType);
    if (StatValue != nullptr) StatValue->text = shownValue;
    if (StatValueUpgraded != nullptr) {
        StatValueUpgraded->text = shownNextValue;
        StatValueUpgraded->gameObject().SetActive(differs);
    }
    if (UpgradeArrow != nullptr) UpgradeArrow->SetActive(differs);
}

void GizmoStatsListItem::Flash() {
    engine::Audio::PlayCue("on-gizmo-stat-upgraded");
    if (engine::ui::Image* flash = FlashEffect) {
        flash->gameObject().SetActive(true);
        // A flash still running from an earlier upgrade would go on writing the alpha alongside
        // the new one. It is stopped before the colour is reset, and the reset comes before the
        // new fade so that it starts from full white.
        engine::Tweens::Kill(*flash);
        flash->color = engine::Color::White();
        engine::Tweens::To<float>(
            engine::TweenTarget(*flash), [flash] { return flash->color.a; },
            [flash](float a) { flash->color = flash->color.WithAlpha(a); }, 0, kFlashTime);
    }
    // The rows are not read again here, so they must already hold the new level, as they do after
    // UpdateConfigsAndCheckChanged.
    UpdateUI();
}

}  // namespace game
