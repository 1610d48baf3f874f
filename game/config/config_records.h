/*
 * Plain value records, one struct per configuration sheet, each with a static Describe() that ties
 * column names to members. For every data line the importer fills a fresh record: it looks a
 * cell's column name up in the descriptor, checks the declared data type and writes the value into
 * the member. Members have initial values because an unused cell is not handed over and so leaves
 * its member untouched. Member, Field entry and sheet column have to change together, since a
 * member without an entry cannot be filled through the descriptor.
 */
#pragma once
// The records of the configuration sheets. Field names are the column names;
// each record's descriptor lists them in column order.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/core/resource_type.h"
#include "game/economy/power_type.h"
#include "game/gizmos/gizmo_type.h"
#include "game/locale/locale_enums.h"
#include "game/store/offer_type.h"
#include "game/util/record_descriptor.h"

namespace game {

/// Sheet "Resources"; one row per resource type.
struct ResourcesConfig {
    // The type is written with its namespace because the member has the same name and hides it
    // inside the struct. The empty braces give the enum value 0, which a row without this cell
    // keeps.
    game::ResourceType ResourceType{};
    std::string SpriteName;
    std::string Name;
    std::string NamePlural;
    // Kept as text, unlike ObjectConfig::SpriteColor, so reading the sheet does not check that it
    // is a colour.
    std::string TextColor;

    // Returns a reference to an object that lives until the program ends. ConfigImporterBase keeps
    // its descriptor by reference, so one returned by value would leave it dangling.
    static const RecordDesc& Describe() {
        // Built on the first call, and only once even if several threads arrive together. It
        // therefore does not depend on the order in which static objects of other source files are
        // initialised.
        static const RecordDesc d{"ResourcesConfig",
                                  {
                                      Field<&ResourcesConfig::ResourceType>("ResourceType"),
                                      Field<&ResourcesConfig::SpriteName>("SpriteName"),
                                      Field<&ResourcesConfig::Name>("Name"),
                                      Field<&ResourcesConfig::NamePlural>("NamePlural"),
                                      Field<&ResourcesConfig::TextColor>("TextColor"),
                                  }};
        return d;
    }
};

/// Sheet "Objects"; row n is object id n.
struct ObjectConfig {
    // Read from its own column; nothing in the record ties it to the row number, so the sheet has
    // to keep the two in step.
    int32_t Id = 0;
    int32_t MergeCount = 0;
    // A 0 can be a written 0 or an unused cell, and the record keeps no trace of which. The same
    // holds for the other numeric members that start at 0.
    int32_t MergedId = 0;
    double Speed = 0;
    double Mass = 0;
    // As a double it can pass the int32_t limit of 2,147,483,647, and whole numbers stay exact up
    // to 9,007,199,254,740,992. Above that, adding 1 may change nothing.
    double UnlockCost = 0;
    double InitialCost = 0;
    double CostIncrease = 0;
    int32_t MaxBonusCount = 0;
    float MaxTime = 0;
    double IncomeValue = 0;
    float ScaleRatio = 0;
    double Width = 0;
    bool StartLocked = false;
    // One cell supplies the whole list, so its length can differ from row to row and is 0 when the
    // cell is unused. Check the size before indexing.
    std::vector<float> Semitones;
    int32_t MaxCount = 0;
    int32_t FirstUnlockGemBonus = 0;
    int32_t UnlockGemBonus = 0;
    double RealDiameter = 0;
    std::string SpriteName;
    float SpriteScale = 0;
    // Starts with all four components at 0, whatever the colour type's own default is.
    engine::Color SpriteColor{0, 0, 0, 0};

    /// The localised name: the text "object-" + Id, empty when there is none.
    std::string Name() const;

    // Name() is computed and has no entry here, so a column called "Name" would find no field in
    // this descriptor, unlike in the records that store their name.
    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "ObjectConfig",
            {
                Field<&ObjectConfig::Id>("Id"),
                Field<&ObjectConfig::MergeCount>("MergeCount"),
                Field<&ObjectConfig::MergedId>("MergedId"),
                Field<&ObjectConfig::Speed>("Speed"),
                Field<&ObjectConfig::Mass>("Mass"),
                Field<&ObjectConfig::UnlockCost>("UnlockCost"),
                Field<&ObjectConfig::InitialCost>("InitialCost"),
                Field<&ObjectConfig::CostIncrease>("CostIncrease"),
                Field<&ObjectConfig::MaxBonusCount>("MaxBonusCount"),
                Field<&ObjectConfig::MaxTime>("MaxTime"),
                Field<&ObjectConfig::IncomeValue>("IncomeValue"),
                Field<&ObjectConfig::ScaleRatio>("ScaleRatio"),
                Field<&ObjectConfig::Width>("Width"),
                Field<&ObjectConfig::StartLocked>("StartLocked"),
                Field<&ObjectConfig::Semitones>("Semitones"),
                Field<&ObjectConfig::MaxCount>("MaxCount"),
                Field<&ObjectConfig::FirstUnlockGemBonus>("FirstUnlockGemBonus"),
                Field<&ObjectConfig::UnlockGemBonus>("UnlockGemBonus"),
                Field<&ObjectConfig::RealDiameter>("RealDiameter"),
                Field<&ObjectConfig::SpriteName>("SpriteName"),
                Field<&ObjectConfig::SpriteScale>("SpriteScale"),
                Field<&ObjectConfig::SpriteColor>("SpriteColor"),
            }};
        return d;
    }
};

/// Sheet "Prestige"; one row per prestige tier.
struct PrestigeConfig {
    // No member holds a tier number, so a row can be tied to its tier only by its place among the
    // rows. Inserting or reordering rows therefore shifts the tiers.
    double DaysToPrestige = 0;
    double ExpectedMaxDailyIncome = 0;
    int32_t ResetObjectId = 0;
    int32_t ObjectSetback = 0;
    int32_t TargetObjectId = 0;
    double TierMaxProfitMultiplier = 0;
    double ExponentialWeight = 0;
    double ExponentialDivisor = 0;
    double ExponentialPower = 0;
    double ErfWeight = 0;
    double ErfModifier = 0;
    double ErfMaxBonus = 0;

    // The entries use only two types, int32_t and double. Two names swapped between members of the
    // same type would still compile and pass the type check, so compare each name with its member
    // when editing.
    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "PrestigeConfig",
            {
                Field<&PrestigeConfig::DaysToPrestige>("DaysToPrestige"),
                Field<&PrestigeConfig::ExpectedMaxDailyIncome>("ExpectedMaxDailyIncome"),
                Field<&PrestigeConfig::ResetObjectId>("ResetObjectId"),
                Field<&PrestigeConfig::ObjectSetback>("ObjectSetback"),
                Field<&PrestigeConfig::TargetObjectId>("TargetObjectId"),
                Field<&PrestigeConfig::TierMaxProfitMultiplier>("TierMaxProfitMultiplier"),
                Field<&PrestigeConfig::ExponentialWeight>("ExponentialWeight"),
                Field<&PrestigeConfig::ExponentialDivisor>("ExponentialDivisor"),
                Field<&PrestigeConfig::ExponentialPower>("ExponentialPower"),
                Field<&PrestigeConfig::ErfWeight>("ErfWeight"),
                Field<&PrestigeConfig::ErfModifier>("ErfModifier"),
                Field<&PrestigeConfig::ErfMaxBonus>("ErfMaxBonus"),
            }};
        return d;
    }
};

/// Sheet "Gizmos"; one row per gizmo type.
struct GizmoConfig {
    game::GizmoType GizmoType{};
    // Uses the resource enum instead of one of its own, so the cell has to hold a value of
    // game::ResourceType.
    game::ResourceType RarityType{};
    std::string Name;
    std::string Description;
    // Cost and StatTypes are filled from one cell each, and nothing here makes their lengths
    // match. An index that is valid in one may be out of range in the other.
    std::vector<int32_t> Cost;
    int32_t UnlockPlayerLevel = 0;
    std::vector<game::GizmoStatType> StatTypes;

    static const RecordDesc& Describe() {
        static const RecordDesc d{"GizmoConfig",
                                  {
                                      Field<&GizmoConfig::GizmoType>("GizmoType"),
                                      Field<&GizmoConfig::RarityType>("RarityType"),
                                      Field<&GizmoConfig::Name>("Name"),
                                      Field<&GizmoConfig::Description>("Description"),
                                      Field<&GizmoConfig::Cost>("Cost"),
                                      Field<&GizmoConfig::UnlockPlayerLevel>("UnlockPlayerLevel"),
                                      Field<&GizmoConfig::StatTypes>("StatTypes"),
                                  }};
        return d;
    }
};

/// Sheet "GizmoLevels"; one row per gizmo type and level.
struct GizmoLevelConfig {
    // Repeats for every level of a gizmo, so it does not identify a row by itself; a lookup needs
    // Level as well.
    game::GizmoType GizmoType{};
    int32_t CardCost = 0;
    int32_t UpgradeCost = 0;
    int32_t MaxCount = 0;
    // Stored in the row instead of being counted from the row order, so a level can be found by
    // value wherever its row stands.
    int32_t Level = 0;
    // The float members keep about seven significant digits: 16,777,217 would be stored as
    // 16,777,216.
    float Force = 0;
    float CooldownTime = 0;
    float ActiveTime = 0;
    float Size = 0;
    float Speed = 0;
    float EnergyMultiplier = 0;
    float Mass = 0;

    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "GizmoLevelConfig",
            {
                Field<&GizmoLevelConfig::GizmoType>("GizmoType"),
                Field<&GizmoLevelConfig::CardCost>("CardCost"),
                Field<&GizmoLevelConfig::UpgradeCost>("UpgradeCost"),
                Field<&GizmoLevelConfig::MaxCount>("MaxCount"),
                Field<&GizmoLevelConfig::Level>("Level"),
                Field<&GizmoLevelConfig::Force>("Force"),
                Field<&GizmoLevelConfig::CooldownTime>("CooldownTime"),
                Field<&GizmoLevelConfig::ActiveTime>("ActiveTime"),
                Field<&GizmoLevelConfig::Size>("Size"),
                Field<&GizmoLevelConfig::Speed>("Speed"),
                Field<&GizmoLevelConfig::EnergyMultiplier>("EnergyMultiplier"),
                Field<&GizmoLevelConfig::Mass>("Mass"),
            }};
        return d;
    }
};

/// Sheet "Powers".
struct PowerConfig {
    // "Type" is a column name here, while the same word in a line's first cell marks the type
    // line. Only the position tells the two uses apart.
    game::PowerType Type{};
    std::string Name;
    std::string ActiveText;
    std::string IconSpriteName;
    float Strength = 0;
    float Cooldown = 0;
    float Duration = 0;
    float LotteryMax = 0;
    int32_t GroupMax = 0;

    // The members from Strength to LotteryMax are float and GroupMax is int32_t, so the types
    // declared in the sheet have to change between those columns.
    static const RecordDesc& Describe() {
        static const RecordDesc d{"PowerConfig",
                                  {
                                      Field<&PowerConfig::Type>("Type"),
                                      Field<&PowerConfig::Name>("Name"),
                                      Field<&PowerConfig::ActiveText>("ActiveText"),
                                      Field<&PowerConfig::IconSpriteName>("IconSpriteName"),
                                      Field<&PowerConfig::Strength>("Strength"),
                                      Field<&PowerConfig::Cooldown>("Cooldown"),
                                      Field<&PowerConfig::Duration>("Duration"),
                                      Field<&PowerConfig::LotteryMax>("LotteryMax"),
                                      Field<&PowerConfig::GroupMax>("GroupMax"),
                                  }};
        return d;
    }
};

/// Sheet "Offers".
struct OfferConfig {
    // Type and amount belong together but come from separate cells. If only the amount is given,
    // as in 50, the record holds 50 of whatever resource has enum value 0.
    game::ResourceType RewardType{};
    int32_t RewardAmount = 0;
    std::string Name;
    std::string Description;
    // The two prices are independent columns, so a row can set both, one or neither; an unused one
    // stays 0.
    int32_t GemCost = 0;
    int32_t MergeCoinCost = 0;
    float LotteryMax = 0;

    static const RecordDesc& Describe() {
        static const RecordDesc d{"OfferConfig",
                                  {
                                      Field<&OfferConfig::RewardType>("RewardType"),
                                      Field<&OfferConfig::RewardAmount>("RewardAmount"),
                                      Field<&OfferConfig::Name>("Name"),
                                      Field<&OfferConfig::Description>("Description"),
                                      Field<&OfferConfig::GemCost>("GemCost"),
                                      Field<&OfferConfig::MergeCoinCost>("MergeCoinCost"),
                                      Field<&OfferConfig::LotteryMax>("LotteryMax"),
                                  }};
        return d;
    }
};

/// Sheet "Store".
struct StoreConfig {
    // The price is a pair of resource type and amount, so a row can name any resource, where
    // OfferConfig has a fixed column for each of its two prices.
    game::ResourceType CostType{};
    int32_t CostAmount = 0;
    game::ResourceType RewardType{};
    int32_t RewardAmount = 0;
    std::string RewardDescription;
    std::string RewardSpriteName;

    static const RecordDesc& Describe() {
        static const RecordDesc d{"StoreConfig",
                                  {
                                      Field<&StoreConfig::CostType>("CostType"),
                                      Field<&StoreConfig::CostAmount>("CostAmount"),
                                      Field<&StoreConfig::RewardType>("RewardType"),
                                      Field<&StoreConfig::RewardAmount>("RewardAmount"),
                                      Field<&StoreConfig::RewardDescription>("RewardDescription"),
                                      Field<&StoreConfig::RewardSpriteName>("RewardSpriteName"),
                                  }};
        return d;
    }
};

/// Sheet "Crates"; one or more rows per crate type.
struct CrateConfig {
    // Not a unique key: a lookup that stops at the first match misses the other rewards of the
    // same crate type.
    game::ResourceType CrateType{};
    game::ResourceType RewardType{};
    // Bounds are stored as read and nothing here puts them in order, so code that treats them as a
    // range depends on the sheet having the minimum no higher than the maximum.
    int32_t RewardMin = 0;
    int32_t RewardMax = 0;
    // Stays 0 when the cell is unused, which matters to any code that would divide by it.
    int32_t RewardSnap = 0;
    int32_t CardCountMin = 0;
    int32_t CardCountMax = 0;

    static const RecordDesc& Describe() {
        static const RecordDesc d{"CrateConfig",
                                  {
                                      Field<&CrateConfig::CrateType>("CrateType"),
                                      Field<&CrateConfig::RewardType>("RewardType"),
                                      Field<&CrateConfig::RewardMin>("RewardMin"),
                                      Field<&CrateConfig::RewardMax>("RewardMax"),
                                      Field<&CrateConfig::RewardSnap>("RewardSnap"),
                                      Field<&CrateConfig::CardCountMin>("CardCountMin"),
                                      Field<&CrateConfig::CardCountMax>("CardCountMax"),
                                  }};
        return d;
    }
};

/// Sheet "DailyDeals".
struct DailyDealConfig {
    // Cost and reward each have their own resource type, bounds and snap value, so the two sides
    // of a deal are read independently of each other.
    game::ResourceType CostResourceType{};
    int32_t CostMin = 0;
    int32_t CostMax = 0;
    int32_t CostSnap = 0;
    game::ResourceType RewardResourceType{};
    int32_t RewardMin = 0;
    int32_t RewardMax = 0;
    int32_t RewardSnap = 0;
    std::string Title;
    // Compared as a std::string, "a" and "A" are different groups, and rows with an unused cell
    // all share the empty id.
    std::string GroupId;
    // Stored per row and not per group, so rows with the same GroupId can carry different values;
    // the record does not reconcile them.
    int32_t GroupMax = 0;
    float LotteryMax = 0;
    std::string RewardSpriteName;

    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "DailyDealConfig",
            {
                Field<&DailyDealConfig::CostResourceType>("CostResourceType"),
                Field<&DailyDealConfig::CostMin>("CostMin"),
                Field<&DailyDealConfig::CostMax>("CostMax"),
                Field<&DailyDealConfig::CostSnap>("CostSnap"),
                Field<&DailyDealConfig::RewardResourceType>("RewardResourceType"),
                Field<&DailyDealConfig::RewardMin>("RewardMin"),
                Field<&DailyDealConfig::RewardMax>("RewardMax"),
                Field<&DailyDealConfig::RewardSnap>("RewardSnap"),
                Field<&DailyDealConfig::Title>("Title"),
                Field<&DailyDealConfig::GroupId>("GroupId"),
                Field<&DailyDealConfig::GroupMax>("GroupMax"),
                Field<&DailyDealConfig::LotteryMax>("LotteryMax"),
                Field<&DailyDealConfig::RewardSpriteName>("RewardSpriteName"),
            }};
        return d;
    }
};

/// Sheet "Locale"; Text comes from the column "EN".
struct LocaleConfig {
    // A text key, unlike the numeric ObjectConfig::Id. An unused cell leaves it empty, which the
    // record itself does not reject.
    std::string Id;
    // Speaker and Observer share one enum and both start at its value 0, so they are equal in a
    // row that uses neither cell.
    game::LocaleContext Speaker{};
    game::LocaleContext Observer{};
    game::DialogTrigger NextTrigger{};
    // The descriptor knows this member as "Text", so looking up the column name "EN" unchanged
    // finds no field; the name has to be translated before the lookup.
    std::string Text;

    static const RecordDesc& Describe() {
        static const RecordDesc d{"LocaleConfig",
                                  {
                                      Field<&LocaleConfig::Id>("Id"),
                                      Field<&LocaleConfig::Speaker>("Speaker"),
                                      Field<&LocaleConfig::Observer>("Observer"),
                                      Field<&LocaleConfig::NextTrigger>("NextTrigger"),
                                      Field<&LocaleConfig::Text>("Text"),
                                  }};
        return d;
    }
};

/// Sheet "TestGroups".
struct TestGroupConfig {
    std::string GroupId;
    float Odds = 0;
    bool NewPlayerOnly = false;
    int32_t Version = 0;
    // A double keeps large times apart: near 1,700,000,000 neighbouring float values lie 128
    // apart, while a double still resolves fractions of 1.
    double StartTimestamp = 0;
    // An unused cell leaves 0, which a plain comparison treats as earlier than any positive time.
    double EndTimestamp = 0;

    static const RecordDesc& Describe() {
        static const RecordDesc d{"TestGroupConfig",
                                  {
                                      Field<&TestGroupConfig::GroupId>("GroupId"),
                                      Field<&TestGroupConfig::Odds>("Odds"),
                                      Field<&TestGroupConfig::NewPlayerOnly>("NewPlayerOnly"),
                                      Field<&TestGroupConfig::Version>("Version"),
                                      Field<&TestGroupConfig::StartTimestamp>("StartTimestamp"),
                                      Field<&TestGroupConfig::EndTimestamp>("EndTimestamp"),
                                  }};
        return d;
    }
};

/// Sheet "UniverseBackgrounds".
struct UniverseBackgroundConfig {
    // Each row carries both ends of its range. Nothing here makes one row's end meet the next
    // row's start, so gaps and overlaps are up to the sheet.
    float RangeStart = 0;
    float RangeEnd = 0;
    std::string SpriteName;
    float ScaleStart = 0;
    float ScaleEnd = 0;

    static const RecordDesc& Describe() {
        static const RecordDesc d{"UniverseBackgroundConfig",
                                  {
                                      Field<&UniverseBackgroundConfig::RangeStart>("RangeStart"),
                                      Field<&UniverseBackgroundConfig::RangeEnd>("RangeEnd"),
                                      Field<&UniverseBackgroundConfig::SpriteName>("SpriteName"),
                                      Field<&UniverseBackgroundConfig::ScaleStart>("ScaleStart"),
                                      Field<&UniverseBackgroundConfig::ScaleEnd>("ScaleEnd"),
                                  }};
        return d;
    }
};

/// Sheet "Settings": one row per setting of Config.
struct SettingConfig {
    std::string Name;
    std::string Type;
    // Kept as the cell's text because the type can differ from row to row and is named by Type.
    // Converting it is a separate step, which can fail even though this record read without error.
    std::string Value;

    // All three entries are strings, so the type check on the sheet's columns says nothing about
    // whether Value suits the type named in its row.
    static const RecordDesc& Describe() {
        static const RecordDesc d{"SettingConfig",
                                  {
                                      Field<&SettingConfig::Name>("Name"),
                                      Field<&SettingConfig::Type>("Type"),
                                      Field<&SettingConfig::Value>("Value"),
                                  }};
        return d;
    }
};
}  // namespace game
