/*
 * Holds the configuration in two parts that are filled differently: record lists, which a
 * ConfigImporter can empty and append to, and settings, which are found by name through the table
 * Describe returns. The table ties a settings member to its sheet name and declared type, so
 * untyped import code can check the type before it writes. Whatever is not read keeps the initial
 * value given here.
 */
#pragma once
// The configuration holder: one list per sheet and every global setting, all
// read from the configuration text. Nothing here has a built-in default
// beyond zero, false or empty, except where a zero would break the game when
// a configuration lacks the row.

#include <map>
#include <memory>

#include "game/config/config_records.h"

namespace game {

// A new setting takes a member and a Field entry in Describe; with the member alone, the lookup by
// name finds nothing and the cell fails. The dictionary below holds at most one record per
// ResourceType, ordered by the enumeration's value.
struct Config {
    // Lists, one per sheet, in sheet order.
    std::map<ResourceType, ResourcesConfig> ResourcesConfigDict;
    // A ConfigImporter built with one of these lists appends through a pointer to it, so the
    // Config must not be moved or destroyed while that importer is in use. Records then keep the
    // order of their rows, and a repeated row is stored twice, since push_back compares nothing.
    std::vector<ObjectConfig> ObjectConfigList;
    std::vector<PrestigeConfig> PrestigeConfigList;
    std::vector<GizmoConfig> GizmoConfigList;
    std::vector<GizmoLevelConfig> GizmoLevelConfigList;
    std::vector<PowerConfig> PowerConfigList;
    std::vector<OfferConfig> OfferConfigList;
    std::vector<StoreConfig> StoreConfigList;
    std::vector<CrateConfig> CrateConfigList;
    std::vector<DailyDealConfig> DailyDealsConfigList;
    std::vector<LocaleConfig> LocaleConfigList;
    std::vector<TestGroupConfig> TestGroupConfigList;
    std::vector<UniverseBackgroundConfig> UniverseBackgroundConfigList;

    // Settings (sheet "Settings"), in declaration order.
    int32_t ConfigVersion = 0;
    int32_t ConfigHash = 0;
    float ConfigUpdateTimeout = 0;
    std::string ConfigUrl;
    std::string ConfigUrlDev;
    std::string IosAppUrl;
    std::string AndroidAppUrl;
    // A float cannot tell 1.10 from 1.1, and 1.10 ranks below 1.9, so version numbers in the sheet
    // have to grow as decimal numbers.
    float MinClientVersionIOS = 0;
    float MinClientVersionAndroid = 0;
    // A double counts whole numbers exactly up to 2^53, about 9.0e15; a float would do so only up
    // to 16777216.
    double StartingEnergy = 0;
    // The importer's integer reader removes commas first, so 12,500 gives 12500; 12.5 or a value
    // above 2147483647 fails and leaves the member as it was.
    int32_t StartingGems = 0;
    int32_t StartingMergeCoins = 0;
    // In an int[] cell the comma separates elements, so 1,234 is the two values 1 and 234. An
    // empty cell fails; leaving out the row keeps the list empty.
    std::vector<int32_t> StartingPowers;
    float MaxTimeAway = 0;
    float MinTimeAwayForIdleDialog = 0;
    int32_t RandomOfferEnableAtObjectId = 0;
    float RandomOfferMinDelay = 0;
    float RandomOfferMaxDelay = 0;
    float RandomOfferDuration = 0;
    int32_t RandomOfferClaimLimit = 0;
    float RandomOfferClaimLimitInterval = 0;
    float IdleIncomeGemMultiplier = 0;
    float IdleIncomeBonusSecondsPerGem = 0;
    float IdleIncomeMaxAdBonusDuration = 0;
    std::vector<float> BonusIncomeTiers;
    // Filled from a cell of its own: nothing in this struct ties its length to that of
    // BonusIncomeTiers.
    std::vector<int32_t> BonusIncomeTierGemCosts;
    float BonusIncomeTierDuration = 0;
    float BonusIncomeSecondsPerGem = 0;
    float BonusIncomeMaxAdBonusDuration = 0;
    int32_t PowerSkipSecondsPerGem = 0;
    int32_t ZapSkipSecondsPerGem = 0;
    int32_t ZapSkipSecondsPerMergeCoin = 0;
    std::string SupportEmail;
    float ReviewDialogInterval = 0;
    float DailyDealsRefreshInterval = 0;
    // Boolean cells take true or false in any letter case; 1, 0 or yes fails and the member keeps
    // its value.
    bool EnableNextUnlockPN = false;
    bool EnableZapReadyPN = false;
    bool EnablePowersReadyPN = false;
    // A string[] cell is split at commas without trimming, so "a, b" yields "a" and " b"; an empty
    // cell yields one empty name, not an empty list.
    std::vector<std::string> NTPServers;
    float MaxOfflineTimeDrift = 0;
    int32_t FirstPrestigeObjectId = 0;
    int32_t SecondPrestigeObjectId = 0;
    int32_t IncomeGraphDataPoints = 0;
    float IncomeGraphInterval = 0;
    std::string PrivacyPolicyUrl;
    std::string TermsOfServiceUrl;
    int32_t AutoMergeMinObjectCount = 0;
    bool ValidateAdIntegration = false;
    float CloudSaveUpdateTimeout = 0;
    double RandomOfferTutorialIncomeRate = 0;
    int32_t CrateStoreUnlockLevel = 0;
    bool ShowPrivacyDialog = false;
    int32_t TopScoreCount = 0;
    bool HideBannerAd = false;
    bool HideHighScoresButton = false;
    int32_t MinHighScore = 0;
    bool UseAndroidInAppReviews = false;
    int32_t MaxConcurrentObjects = 0;
    // ResourceType[] is one of the two enumeration lists the importer can read. A cell replaces
    // the list as a whole, and one unreadable piece leaves the old contents in place.
    std::vector<ResourceType> LevelUpCrateRewards;
    /// Objects a resume recreates at most; a save holding more keeps its first ones.
    int32_t MaxObjectsInUniverse = 300;

    /// The settings fields, for the Settings sheet.
    static const RecordDesc& Describe() {
        // Built once, on the first call, and then shared, so the reference stays valid until the
        // program ends. The string given to Field is what the lookup compares with a sheet's name,
        // so renaming the member alone leaves existing sheets readable, while changing its type
        // makes a sheet with the old type word fail.
        static const RecordDesc d{
            "Config",
            {
                Field<&Config::ConfigVersion>("ConfigVersion"),
                Field<&Config::ConfigHash>("ConfigHash"),
                Field<&Config::ConfigUpdateTimeout>("ConfigUpdateTimeout"),
                Field<&Config::ConfigUrl>("ConfigUrl"),
                Field<&Config::ConfigUrlDev>("ConfigUrlDev"),
                Field<&Config::IosAppUrl>("IosAppUrl"),
                Field<&Config::AndroidAppUrl>("AndroidAppUrl"),
                Field<&Config::MinClientVersionIOS>("MinClientVersionIOS"),
                Field<&Config::MinClientVersionAndroid>("MinClientVersionAndroid"),
                Field<&Config::StartingEnergy>("StartingEnergy"),
                Field<&Config::StartingGems>("StartingGems"),
                Field<&Config::StartingMergeCoins>("StartingMergeCoins"),
                Field<&Config::StartingPowers>("StartingPowers"),
                Field<&Config::MaxTimeAway>("MaxTimeAway"),
                Field<&Config::MinTimeAwayForIdleDialog>("MinTimeAwayForIdleDialog"),
                Field<&Config::RandomOfferEnableAtObjectId>("RandomOfferEnableAtObjectId"),
                Field<&Config::RandomOfferMinDelay>("RandomOfferMinDelay"),
                Field<&Config::RandomOfferMaxDelay>("RandomOfferMaxDelay"),
                Field<&Config::RandomOfferDuration>("RandomOfferDuration"),
                Field<&Config::RandomOfferClaimLimit>("RandomOfferClaimLimit"),
                Field<&Config::RandomOfferClaimLimitInterval>("RandomOfferClaimLimitInterval"),
                Field<&Config::IdleIncomeGemMultiplier>("IdleIncomeGemMultiplier"),
                Field<&Config::IdleIncomeBonusSecondsPerGem>("IdleIncomeBonusSecondsPerGem"),
                Field<&Config::IdleIncomeMaxAdBonusDuration>("IdleIncomeMaxAdBonusDuration"),
                Field<&Config::BonusIncomeTiers>("BonusIncomeTiers"),
                Field<&Config::BonusIncomeTierGemCosts>("BonusIncomeTierGemCosts"),
                Field<&Config::BonusIncomeTierDuration>("BonusIncomeTierDuration"),
                Field<&Config::BonusIncomeSecondsPerGem>("BonusIncomeSecondsPerGem"),
                Field<&Config::BonusIncomeMaxAdBonusDuration>("BonusIncomeMaxAdBonusDuration"),
                Field<&Config::PowerSkipSecondsPerGem>("PowerSkipSecondsPerGem"),
                Field<&Config::ZapSkipSecondsPerGem>("ZapSkipSecondsPerGem"),
                Field<&Config::ZapSkipSecondsPerMergeCoin>("ZapSkipSecondsPerMergeCoin"),
                Field<&Config::SupportEmail>("SupportEmail"),
                Field<&Config::ReviewDialogInterval>("ReviewDialogInterval"),
                Field<&Config::DailyDealsRefreshInterval>("DailyDealsRefreshInterval"),
                Field<&Config::EnableNextUnlockPN>("EnableNextUnlockPN"),
                Field<&Config::EnableZapReadyPN>("EnableZapReadyPN"),
                Field<&Config::EnablePowersReadyPN>("EnablePowersReadyPN"),
                Field<&Config::NTPServers>("NTPServers"),
                Field<&Config::MaxOfflineTimeDrift>("MaxOfflineTimeDrift"),
                Field<&Config::FirstPrestigeObjectId>("FirstPrestigeObjectId"),
                Field<&Config::SecondPrestigeObjectId>("SecondPrestigeObjectId"),
                Field<&Config::IncomeGraphDataPoints>("IncomeGraphDataPoints"),
                Field<&Config::IncomeGraphInterval>("IncomeGraphInterval"),
                Field<&Config::PrivacyPolicyUrl>("PrivacyPolicyUrl"),
                Field<&Config::TermsOfServiceUrl>("TermsOfServiceUrl"),
                Field<&Config::AutoMergeMinObjectCount>("AutoMergeMinObjectCount"),
                Field<&Config::ValidateAdIntegration>("ValidateAdIntegration"),
                Field<&Config::CloudSaveUpdateTimeout>("CloudSaveUpdateTimeout"),
                Field<&Config::RandomOfferTutorialIncomeRate>("RandomOfferTutorialIncomeRate"),
                Field<&Config::CrateStoreUnlockLevel>("CrateStoreUnlockLevel"),
                Field<&Config::ShowPrivacyDialog>("ShowPrivacyDialog"),
                Field<&Config::TopScoreCount>("TopScoreCount"),
                Field<&Config::HideBannerAd>("HideBannerAd"),
                Field<&Config::HideHighScoresButton>("HideHighScoresButton"),
                Field<&Config::MinHighScore>("MinHighScore"),
                Field<&Config::UseAndroidInAppReviews>("UseAndroidInAppReviews"),
                Field<&Config::MaxConcurrentObjects>("MaxConcurrentObjects"),
                Field<&Config::LevelUpCrateRewards>("LevelUpCrateRewards"),
                Field<&Config::MaxObjectsInUniverse>("MaxObjectsInUniverse"),
            }};
        return d;
    }
};

}  // namespace game
