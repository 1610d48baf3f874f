/*
 * Each record pairs its value members with a static Describe that ties every listed member to a
 * name and a key, so the state in memory and its stored form are changed in one place.
 * GameStateData holds the tree by value: one player record, a vector for each repeated kind of
 * thing, and single records for the income graph and the energy breakdown. A descriptor is built
 * on the first call of its Describe and shared from then on. A new member stays out of its
 * descriptor until a Field entry is added for it. The records enforce no relations between their
 * fields, so the code that fills them has to keep related values in step.
 */
#pragma once
// The saved game: one tree of plain records rooted in GameStateData. The
// short keys are the JSON member names of the save file format; the
// descriptors list the fields in the order they are written.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/accessibility/accessibility_options.h"
#include "game/config/config_records.h"
#include "game/core/resource_type.h"
#include "game/economy/power_type.h"
#include "game/gizmos/gizmo_type.h"
#include "game/locale/locale_enums.h"
#include "game/numbers/int2.h"
#include "game/store/object_store_list_item_state.h"
#include "game/store/offer_type.h"
#include "game/tutorial/tutorial_state.h"
#include "game/util/record_descriptor.h"

namespace game {

// The numbers are given explicitly, so reordering the list does not change them. NeverSeen must
// stay 0, because a value-initialized ReviewDialogState takes that value.
#define MV_REVIEW_DIALOG_STATES(X) X(NeverSeen, 0) X(ClickedReview, 1)
MV_DESCRIBED_ENUM(ReviewDialogState, int32_t, MV_REVIEW_DIALOG_STATES);

/// Lifetime counters of the player.
struct PlayerStatsData {
    int32_t PowersActivated = 0;
    int32_t GizmosPurchased = 0;
    // A double, unlike the counters around it, so it can pass the int32_t limit of 2,147,483,647.
    // The price is exactness: from 9,007,199,254,740,992 (2 to the power 53) on, adding 1 may
    // leave the sum unchanged.
    double EnergyGenerated = 0;
    int32_t ObjectsMerged = 0;
    int32_t ObjectsCreated = 0;
    int32_t ObjectsDragged = 0;
    int32_t AdsViewed = 0;
    int32_t ObjectsZapped = 0;
    int32_t ObjectsManuallyGlued = 0;
    int32_t ObjectsPromoted = 0;
    int32_t BannerAdsClicked = 0;
    int32_t BannerAdsLeftApplication = 0;

    // Field takes the member pointer as a template argument, so a renamed member stops compiling
    // here, while the name and the key are plain text that the compiler cannot check. Keys must
    // differ within one record but may repeat across records: "a" is used by several of them.
    static const RecordDesc& Describe() {
        // A local static of an inline function: it is initialized once, even if threads race for
        // the first call, and is the same object in every source file. The reference returned
        // below therefore stays valid until the program shuts down. The keys have gaps ("f" is
        // followed by "h", and that by "k"), so a key cannot be worked out from a field's
        // position.
        static const RecordDesc d{
            "PlayerStatsData",
            {
                Field<&PlayerStatsData::PowersActivated>("PowersActivated", "a"),
                Field<&PlayerStatsData::GizmosPurchased>("GizmosPurchased", "b"),
                Field<&PlayerStatsData::EnergyGenerated>("EnergyGenerated", "c"),
                Field<&PlayerStatsData::ObjectsMerged>("ObjectsMerged", "d"),
                Field<&PlayerStatsData::ObjectsCreated>("ObjectsCreated", "e"),
                Field<&PlayerStatsData::ObjectsDragged>("ObjectsDragged", "f"),
                Field<&PlayerStatsData::AdsViewed>("AdsViewed", "h"),
                Field<&PlayerStatsData::ObjectsZapped>("ObjectsZapped", "k"),
                Field<&PlayerStatsData::ObjectsManuallyGlued>("ObjectsManuallyGlued", "l"),
                Field<&PlayerStatsData::ObjectsPromoted>("ObjectsPromoted", "m"),
                Field<&PlayerStatsData::BannerAdsClicked>("BannerAdsClicked", "n"),
                Field<&PlayerStatsData::BannerAdsLeftApplication>("BannerAdsLeftApplication", "o"),
            }};
        return d;
    }
};

/// The player's record. "Trusted" times are trusted game time, "local" times the device clock (Unix
/// seconds).
struct PlayerPropertiesData {
    // The type is written with game:: throughout these records because several members carry the
    // name of their type. Once such a member is declared, the bare name inside the struct means
    // the member.
    game::PlayerStatsData Stats;
    // The braces give the enum its zero value; without them a default-built record would hold an
    // indeterminate one.
    game::TutorialState TutorialState{};
    // Needs the precision of a double: near 1.7 billion seconds a float moves in steps of 128, so
    // differences of a few seconds would vanish.
    double LastTrustedTimestamp = 0;
    double SkippedTime = 0;
    double Energy = 0;
    double IdleIncomeRate = 0;
    // EnergyBreakdownData::SkippedIncome is a share of this amount, not an addition to it. With
    // 100 here and 30 there, the player still has 100 to claim, of which 70 came without skipped
    // time.
    double UnclaimedIdleIncome = 0;
    float UnclaimedIdleDuration = 0;
    int32_t MergeCoins = 0;
    double InstallTimestamp = 0;
    int32_t SessionCount = 0;
    float SecondsInApp = 0;
    bool SoundIsMuted = false;
    int32_t StartingObjectIdAfterPrestige = 0;
    int32_t HighestCurrentObjectIdUnlocked = 0;
    // Stored apart from the current mark above, and nothing here derives one from the other, so
    // code that changes either is responsible for the pair.
    int32_t HighestEverObjectIdUnlocked = 0;
    int32_t PrestigeCount = 0;
    // Starts at 0, not at the neutral 1: a product with the value of a default-built record is
    // zero until a real multiplier is set.
    double PrestigeMultiplier = 0;
    int32_t Gems = 0;
    // Covers a shorter span than Stats.EnergyGenerated, which is a lifetime counter, so the two
    // cannot stand in for each other.
    double TotalIncomeSinceLastPrestige = 0;
    float BoostTotalDuration = 0;
    // The record keeps a start and a total duration, but no end or remaining time. A start of 1000
    // with a duration of 600 gives an end of 1600; do that sum in double, since the duration is a
    // float and the start is not.
    double BoostStartTime = 0;
    double RandomOfferShowAt = 0;
    game::OfferType RandomOfferType{};
    double LastConfigDownloadTime = 0;
    bool PushNotificationsDisabled = false;
    // Stands apart from RandomOfferShowAt because the members follow the order of the descriptor,
    // not their subject.
    double RandomOfferHideAt = 0;
    // Value-initialized to 0, which is NeverSeen.
    game::ReviewDialogState ReviewDialogState{};
    float ReviewDialogLastShowTime = 0;
    int32_t ReviewDialogDisplayCount = 0;
    double DailyDealRefreshAt = 0;
    int32_t ObjectBuyMultiplier = 0;
    // Only the id of the obstacle set is kept. No record defined here holds the phase of its
    // rotators and translators, which ObstacleSet::Initialize draws at random.
    int32_t CurrentObstacleId = 0;
    // A rate of its own beside IdleIncomeRate; neither is computed from the other here.
    double RealtimeIncomeRate = 0;
    int32_t LastPrestigedAtObjectId = 0;
    bool AgreedToPolicies = false;
    std::string PlayerId;
    bool HapticsIsMuted = false;
    bool StoreTabCrateIsShowing = false;
    game::LocaleLanguage CurrentLanguage{};
    double LastCloudSaveTime = 0;
    // Each tutorial flag is independent of the others and of TutorialState. Setting one implies
    // nothing about the rest, so a reader has to test the flag it needs.
    bool IntroTutorialCompleted = false;
    bool ZapTutorialCompleted = false;
    bool FirstPrestigeTutorialCompleted = false;
    bool PrestigeIntroTutorialCompleted = false;
    int32_t ColdBootCount = 0;
    bool RandomOfferTutorialCompleted = false;
    bool PrestigeReadyTutorialCompleted = false;
    double LastSentSessionEventAt = 0;
    /// Operator rewards credited and not yet confirmed deleted on the server,
    /// each "key@version Type=amount ...": a start that finds one again only
    /// deletes it (or credits what was added to it since).
    std::vector<std::string> CreditedRemoteRewards;
    // A nested record held by value, like Stats, so it is part of each copy of the player's
    // record.
    game::AccessibilityData Accessibility;

    // The entries follow the order of the members above. The keys do not follow the alphabet:
    // Stats comes first with "za", the single letters run from "a" to "x", two-letter keys start
    // at "ac", and the last two are "rr" and "zb". Before adding a field, search this whole list
    // for the key, not just its end.
    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "PlayerPropertiesData",
            {
                Field<&PlayerPropertiesData::Stats>("Stats", "za"),
                Field<&PlayerPropertiesData::TutorialState>("TutorialState", "a"),
                Field<&PlayerPropertiesData::LastTrustedTimestamp>("LastTrustedTimestamp", "b"),
                Field<&PlayerPropertiesData::SkippedTime>("SkippedTime", "c"),
                Field<&PlayerPropertiesData::Energy>("Energy", "d"),
                Field<&PlayerPropertiesData::IdleIncomeRate>("IdleIncomeRate", "e"),
                Field<&PlayerPropertiesData::UnclaimedIdleIncome>("UnclaimedIdleIncome", "f"),
                Field<&PlayerPropertiesData::UnclaimedIdleDuration>("UnclaimedIdleDuration", "g"),
                Field<&PlayerPropertiesData::MergeCoins>("MergeCoins", "h"),
                Field<&PlayerPropertiesData::InstallTimestamp>("InstallTimestamp", "i"),
                Field<&PlayerPropertiesData::SessionCount>("SessionCount", "j"),
                Field<&PlayerPropertiesData::SecondsInApp>("SecondsInApp", "k"),
                Field<&PlayerPropertiesData::SoundIsMuted>("SoundIsMuted", "l"),
                Field<&PlayerPropertiesData::StartingObjectIdAfterPrestige>(
                    "StartingObjectIdAfterPrestige", "m"),
                Field<&PlayerPropertiesData::HighestCurrentObjectIdUnlocked>(
                    "HighestCurrentObjectIdUnlocked", "n"),
                Field<&PlayerPropertiesData::HighestEverObjectIdUnlocked>(
                    "HighestEverObjectIdUnlocked", "o"),
                Field<&PlayerPropertiesData::PrestigeCount>("PrestigeCount", "p"),
                Field<&PlayerPropertiesData::PrestigeMultiplier>("PrestigeMultiplier", "q"),
                Field<&PlayerPropertiesData::Gems>("Gems", "r"),
                Field<&PlayerPropertiesData::TotalIncomeSinceLastPrestige>(
                    "TotalIncomeSinceLastPrestige", "s"),
                Field<&PlayerPropertiesData::BoostTotalDuration>("BoostTotalDuration", "t"),
                Field<&PlayerPropertiesData::BoostStartTime>("BoostStartTime", "u"),
                Field<&PlayerPropertiesData::RandomOfferShowAt>("RandomOfferShowAt", "v"),
                Field<&PlayerPropertiesData::RandomOfferType>("RandomOfferType", "w"),
                Field<&PlayerPropertiesData::LastConfigDownloadTime>("LastConfigDownloadTime", "x"),
                Field<&PlayerPropertiesData::PushNotificationsDisabled>("PushNotificationsDisabled",
                                                                        "ac"),
                Field<&PlayerPropertiesData::RandomOfferHideAt>("RandomOfferHideAt", "ad"),
                Field<&PlayerPropertiesData::ReviewDialogState>("ReviewDialogState", "ae"),
                Field<&PlayerPropertiesData::ReviewDialogLastShowTime>("ReviewDialogLastShowTime",
                                                                       "af"),
                Field<&PlayerPropertiesData::ReviewDialogDisplayCount>("ReviewDialogDisplayCount",
                                                                       "ag"),
                Field<&PlayerPropertiesData::DailyDealRefreshAt>("DailyDealRefreshAt", "ah"),
                Field<&PlayerPropertiesData::ObjectBuyMultiplier>("ObjectBuyMultiplier", "ai"),
                Field<&PlayerPropertiesData::CurrentObstacleId>("CurrentObstacleId", "ak"),
                Field<&PlayerPropertiesData::RealtimeIncomeRate>("RealtimeIncomeRate", "am"),
                Field<&PlayerPropertiesData::LastPrestigedAtObjectId>("LastPrestigedAtObjectId",
                                                                      "an"),
                Field<&PlayerPropertiesData::AgreedToPolicies>("AgreedToPolicies", "ao"),
                Field<&PlayerPropertiesData::PlayerId>("PlayerId", "ap"),
                Field<&PlayerPropertiesData::HapticsIsMuted>("HapticsIsMuted", "ar"),
                Field<&PlayerPropertiesData::StoreTabCrateIsShowing>("StoreTabCrateIsShowing",
                                                                     "at"),
                Field<&PlayerPropertiesData::CurrentLanguage>("CurrentLanguage", "au"),
                Field<&PlayerPropertiesData::LastCloudSaveTime>("LastCloudSaveTime", "av"),
                Field<&PlayerPropertiesData::IntroTutorialCompleted>("IntroTutorialCompleted",
                                                                     "aw"),
                Field<&PlayerPropertiesData::ZapTutorialCompleted>("ZapTutorialCompleted", "ax"),
                Field<&PlayerPropertiesData::FirstPrestigeTutorialCompleted>(
                    "FirstPrestigeTutorialCompleted", "ay"),
                Field<&PlayerPropertiesData::PrestigeIntroTutorialCompleted>(
                    "PrestigeIntroTutorialCompleted", "az"),
                Field<&PlayerPropertiesData::ColdBootCount>("ColdBootCount", "ba"),
                Field<&PlayerPropertiesData::RandomOfferTutorialCompleted>(
                    "RandomOfferTutorialCompleted", "bb"),
                Field<&PlayerPropertiesData::PrestigeReadyTutorialCompleted>(
                    "PrestigeReadyTutorialCompleted", "bc"),
                Field<&PlayerPropertiesData::LastSentSessionEventAt>("LastSentSessionEventAt",
                                                                     "bd"),
                Field<&PlayerPropertiesData::CreditedRemoteRewards>("CreditedRemoteRewards", "rr"),
                Field<&PlayerPropertiesData::Accessibility>("Accessibility", "zb"),
            }};
        return d;
    }
};

/// One object in the universe.
struct MergeableObjectStateData {
    // An id and a position are all that is stored for an object. Velocity and rotation have no
    // place here, so a restored object cannot get its motion from this record.
    int32_t Id = 0;
    // An Int2, whereas GizmoStateData has an engine::Vec2 under the same member name, so code that
    // handles both lists cannot assume one position type.
    game::Int2 RelativePosition;

    // Same pattern as PlayerStatsData::Describe: one shared descriptor, built on first use.
    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "MergeableObjectStateData",
            {
                Field<&MergeableObjectStateData::Id>("Id", "a"),
                Field<&MergeableObjectStateData::RelativePosition>("RelativePosition", "b"),
            }};
        return d;
    }
};

/// One placed gizmo.
struct GizmoStateData {
    // Ties a placed gizmo to its kind. Level and card count are not stored here but in the
    // GizmoCollectionStateData of that kind.
    game::GizmoType Type{};
    engine::Vec2 RelativePosition;
    int32_t Orientation = 0;
    int32_t Int1 = 0;
    float Float1 = 0;
    // A point in time, not an age, so an age has to be computed as the current time minus this, on
    // the same clock.
    double CreationTime = 0;

    // The keys jump from "b" to "f" and then run on to "i".
    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "GizmoStateData",
            {
                Field<&GizmoStateData::Type>("Type", "a"),
                Field<&GizmoStateData::RelativePosition>("RelativePosition", "b"),
                Field<&GizmoStateData::Orientation>("Orientation", "f"),
                Field<&GizmoStateData::Int1>("Int1", "g"),
                Field<&GizmoStateData::Float1>("Float1", "h"),
                Field<&GizmoStateData::CreationTime>("CreationTime", "i"),
            }};
        return d;
    }
};

/// One object id of the store.
struct StoreItemStateData {
    // The record carries its own id, so a reader can match an entry by it and need not rely on its
    // index in the vector.
    int32_t Id = 0;
    int32_t PurchaseCount = 0;
    int32_t MergeCount = 0;
    // Stored separately from State below; the record does not stop the two from disagreeing, so
    // change them together where they depend on each other.
    bool IsZapped = false;
    // A moment rather than a countdown, so it needs no update while time passes: the wait left is
    // this value minus the current time. With 500 here and a clock at 440, 60 seconds remain.
    double ZapReadyAt = 0;
    int32_t ZapCountRemaining = 0;
    game::ObjectStoreListItemState State{};
    bool IsPromoted = false;

    // Keys run from "a" to "h" without a gap, in member order.
    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "StoreItemStateData",
            {
                Field<&StoreItemStateData::Id>("Id", "a"),
                Field<&StoreItemStateData::PurchaseCount>("PurchaseCount", "b"),
                Field<&StoreItemStateData::MergeCount>("MergeCount", "c"),
                Field<&StoreItemStateData::IsZapped>("IsZapped", "d"),
                Field<&StoreItemStateData::ZapReadyAt>("ZapReadyAt", "e"),
                Field<&StoreItemStateData::ZapCountRemaining>("ZapCountRemaining", "f"),
                Field<&StoreItemStateData::State>("State", "g"),
                Field<&StoreItemStateData::IsPromoted>("IsPromoted", "h"),
            }};
        return d;
    }
};

/// One power slot; the power's configuration is copied in full, under its column names.
struct PowerStateData {
    // The moment the slot entered PowerState. The two belong together: changing the state without
    // this time would measure the new state from the start of the old one.
    double StateEnterTrustedGameTime = 0;
    game::PowerState PowerState{};
    // Held by value, so the slot has its own settings and does not point into a configuration
    // table. A change to a table entry does not reach a slot that was already filled.
    game::PowerConfig PowerConfig;

    // The keys start at "b"; "a" is not used in this record.
    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "PowerStateData",
            {
                Field<&PowerStateData::StateEnterTrustedGameTime>("StateEnterTrustedGameTime", "b"),
                Field<&PowerStateData::PowerState>("PowerState", "c"),
                Field<&PowerStateData::PowerConfig>("PowerConfig", "d"),
            }};
        return d;
    }
};

/// One gizmo kind in the card collection.
struct GizmoCollectionStateData {
    // Identifies the entry. From here on the bare name GizmoType means this member inside the
    // struct, hence the game:: in front of the type.
    game::GizmoType GizmoType{};
    int32_t Level = 0;
    int32_t CardCount = 0;

    /// The player level reaches the kind's unlock level, or cards are held.
    bool IsUnlocked(int playerLevel, int unlockPlayerLevel) const {
        // Either condition is enough, and reaching the exact level counts. With an unlock level of
        // 8, a player at level 5 has the kind locked at 0 cards and unlocked at 1 card; at level 8
        // it is unlocked even without cards. The kind's own Level plays no part.
        return playerLevel >= unlockPlayerLevel || CardCount > 0;
    }
    // The members are an enum and two integers, so the copy shares nothing with the original and
    // can be changed freely.
    GizmoCollectionStateData Clone() const { return *this; }

    // Three entries under "a" to "c", in member order.
    static const RecordDesc& Describe() {
        static const RecordDesc d{"GizmoCollectionStateData",
                                  {
                                      Field<&GizmoCollectionStateData::GizmoType>("GizmoType", "a"),
                                      Field<&GizmoCollectionStateData::Level>("Level", "b"),
                                      Field<&GizmoCollectionStateData::CardCount>("CardCount", "c"),
                                  }};
        return d;
    }
};

/// One daily deal on offer.
struct DailyDealStateData {
    // Each type gives its amount a unit, so a type and the amount after it have to be changed as a
    // pair; 5 of one resource is not 5 of another.
    game::ResourceType InputRewardType{};
    int32_t InputAmount = 0;
    game::ResourceType OutputRewardType{};
    int32_t OutputAmount = 0;
    std::string GroupId;
    std::string Title;
    // Kept in the deal itself, so a collected deal can stay in the list and still be told from an
    // open one.
    bool IsCollected = false;
    std::string RewardSpriteName;

    // Input and output share the types ResourceType and int32_t, so swapping two member pointers
    // here would still compile and silently exchange both sides of the deal.
    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "DailyDealStateData",
            {
                Field<&DailyDealStateData::InputRewardType>("InputRewardType", "a"),
                Field<&DailyDealStateData::InputAmount>("InputAmount", "b"),
                Field<&DailyDealStateData::OutputRewardType>("OutputRewardType", "c"),
                Field<&DailyDealStateData::OutputAmount>("OutputAmount", "d"),
                Field<&DailyDealStateData::GroupId>("GroupId", "e"),
                Field<&DailyDealStateData::Title>("Title", "f"),
                Field<&DailyDealStateData::IsCollected>("IsCollected", "g"),
                Field<&DailyDealStateData::RewardSpriteName>("RewardSpriteName", "h"),
            }};
        return d;
    }
};

/// The income graph: its value axis and its points as decimal texts.
struct IncomeGraphData {
    // The axis limits are numbers while the points are texts, so a point has to be parsed before
    // it can be compared with them. Both limits start at 0, an axis of no height: scaling by YMax
    // - YMin needs a check for zero first.
    double YMin = 0;
    double YMax = 0;
    std::vector<std::string> DataValues;

    // Holds the limits and the points together, so that a graph is stored with the axis that
    // belongs to it.
    static const RecordDesc& Describe() {
        static const RecordDesc d{"IncomeGraphData",
                                  {
                                      Field<&IncomeGraphData::YMin>("YMin", "a"),
                                      Field<&IncomeGraphData::YMax>("YMax", "b"),
                                      Field<&IncomeGraphData::DataValues>("DataValues", "c"),
                                  }};
        return d;
    }
};

/// One test-group assignment.
struct TestGroupData {
    std::string GroupId;
    int32_t Version = 0;
    // An entry can be present with this false, so finding a GroupId in the list does not yet prove
    // an assignment.
    bool IsAssigned = false;

    // GroupId, Version and IsAssigned use "a", "b" and "c".
    static const RecordDesc& Describe() {
        static const RecordDesc d{"TestGroupData",
                                  {
                                      Field<&TestGroupData::GroupId>("GroupId", "a"),
                                      Field<&TestGroupData::Version>("Version", "b"),
                                      Field<&TestGroupData::IsAssigned>("IsAssigned", "c"),
                                  }};
        return d;
    }
};

/// Energy earned from one source (EnergySource::Key): this run's total and,
/// for the chart, the hours of the last day. Old hours are texts of four
/// significant digits, which is all a chart needs and keeps the save small.
struct EnergySourceData {
    // A text key, so the entries are matched by string and not by position.
    std::string Source;
    // Covers the whole run, so it can exceed the sum of ThisHour and EarlierHours, which reach
    // back 24 hours at most (23 earlier ones and the current one). Rounding adds a further
    // difference: at four significant digits, 1,234,567 is kept as 1,235,000.
    double RunTotal = 0;
    /// Earned in EnergyBreakdownData::Hour.
    double ThisHour = 0;
    /// The hours before it, oldest first, up to 23.
    std::vector<std::string> EarlierHours;

    // ThisHour is written as a number and EarlierHours as a list of texts, so a reader must parse
    // the latter before adding them up.
    static const RecordDesc& Describe() {
        static const RecordDesc d{"EnergySourceData",
                                  {
                                      Field<&EnergySourceData::Source>("Source", "a"),
                                      Field<&EnergySourceData::RunTotal>("RunTotal", "b"),
                                      Field<&EnergySourceData::ThisHour>("ThisHour", "c"),
                                      Field<&EnergySourceData::EarlierHours>("EarlierHours", "d"),
                                  }};
        return d;
    }
};

/// Where this run's Energy came from (game/economy/energy_breakdown).
struct EnergyBreakdownData {
    /// The hour each source's ThisHour counts: whole hours of network time since 1970.
    int32_t Hour = 0;
    // All sources share the one Hour above. When it moves on, the ThisHour of every entry has to
    // move with it, or amounts would be counted in the wrong hour.
    std::vector<game::EnergySourceData> Sources;
    /// The part of the unclaimed idle income that skipped time added.
    double SkippedIncome = 0;

    // Hour is written ahead of the sources that depend on it.
    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "EnergyBreakdownData",
            {
                Field<&EnergyBreakdownData::Hour>("Hour", "a"),
                Field<&EnergyBreakdownData::Sources>("Sources", "b"),
                Field<&EnergyBreakdownData::SkippedIncome>("SkippedIncome", "c"),
            }};
        return d;
    }
};

/// Everything the game remembers between runs.
struct GameStateData {
    // The single player record; the lists below hold what exists in varying number, and an empty
    // list is a valid state for each.
    game::PlayerPropertiesData PlayerData;
    std::vector<game::MergeableObjectStateData> MergeableObjects;
    // One entry per placed gizmo, whereas GizmoCollectionData has one per kind: two placed gizmos
    // of the same type are two entries here and share one there.
    std::vector<game::GizmoStateData> Gizmos;
    std::vector<game::StoreItemStateData> ObjectStoreData;
    // The member has the name of its element type, so the element type must be written as
    // game::PowerStateData inside this struct. The same holds for TestGroupData, IncomeGraphData
    // and EnergyBreakdownData.
    std::vector<game::PowerStateData> PowerStateData;
    std::vector<game::GizmoCollectionStateData> GizmoCollectionData;
    std::vector<game::DailyDealStateData> DailyDealData;
    game::IncomeGraphData IncomeGraphData;
    std::vector<game::TestGroupData> TestGroupData;
    /// Counts the saves of this game. The two copies are written one after the
    /// other, so when one write fails they differ and this tells which is
    /// newer. Last in the text: builds that do not know it ignore it.
    int32_t SaveSequence = 0;
    /// Added after SaveSequence, last for the same reason.
    game::EnergyBreakdownData EnergyBreakdownData;

    // The root descriptor. Its keys run from "a" to "g", continue with "j" and "k", and end with
    // "zs" and "zt". As an example of the sequence number at work, if one copy holds 41 and the
    // other 42, the copy with 42 is the newer. A further root field belongs after
    // EnergyBreakdownData, so that the entries older builds know keep their places.
    static const RecordDesc& Describe() {
        static const RecordDesc d{
            "GameStateData",
            {
                Field<&GameStateData::PlayerData>("PlayerData", "a"),
                Field<&GameStateData::MergeableObjects>("MergeableObjects", "b"),
                Field<&GameStateData::Gizmos>("Gizmos", "c"),
                Field<&GameStateData::ObjectStoreData>("ObjectStoreData", "d"),
                Field<&GameStateData::PowerStateData>("PowerStateData", "e"),
                Field<&GameStateData::GizmoCollectionData>("GizmoCollectionData", "f"),
                Field<&GameStateData::DailyDealData>("DailyDealData", "g"),
                Field<&GameStateData::IncomeGraphData>("IncomeGraphData", "j"),
                Field<&GameStateData::TestGroupData>("TestGroupData", "k"),
                Field<&GameStateData::SaveSequence>("SaveSequence", "zs"),
                Field<&GameStateData::EnergyBreakdownData>("EnergyBreakdownData", "zt"),
            }};
        return d;
    }
};
}  // namespace game
