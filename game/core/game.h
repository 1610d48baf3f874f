#pragma once
// The game root: the configuration, the player's record and a reference to
// every manager, set with the scene. Every part of the game finds the others
// through it.

#include <cstdint>
#include <string>

#include "engine/object.h"
#include "game/core/resource_type.h"

namespace game {

struct Config;
struct PlayerPropertiesData;
class AudioSampler;

class TouchManager;
class UIManager;
class UniverseManager;
class MergeableObjectManager;
class ObjectStoreManager;
class TutorialManager;
class PersistenceManager;
class PowerManager;
class OptionsManager;
class TimeManager;
class EventManager;
class IncomeTracker;
class GizmoManager;
class AnalyticsManager;
class AdManager;
class DragManager;
class StatsManager;
class ConfigManager;
class RandomOfferManager;
class BonusIncomeManager;
class NetworkingManager;
class AttributionManager;
class PushNotificationManager;
class GizmoCollectionManager;
class PrestigeManager;
class CrateManager;
class DailyDealsManager;
class ObstacleManager;
class IncomeGraphManager;
class ExperimentManager;
class HapticsManager;
class AssetManager;
class LocaleManager;
class TestGroupManager;
class CloudManager;
class DataFileManager;
class EnergyBreakdown;

class Game : public engine::Component {
public:
    /// The one game root; set when the root wakes, cleared when it is destroyed.
    static Game* Instance;

    /// Fixed texts for the platform SDKs (build settings).
    struct ApiKeys {
        std::string AttributionAppToken;
        std::string AnalyticsApiKey;
        std::string AdsSdkKey;
    };
    ApiKeys Keys;

    /// The active configuration; replaced at the configuration manager's cold boot.
    game::Config* Config = nullptr;
    /// The player's record; the loaded save's from the resume sequence's step 7 on.
    PlayerPropertiesData* PlayerData = nullptr;

    game::TouchManager* TouchManager = nullptr;
    game::UIManager* UIManager = nullptr;
    game::UniverseManager* UniverseManager = nullptr;
    game::MergeableObjectManager* MergeableObjectManager = nullptr;
    game::ObjectStoreManager* ObjectStoreManager = nullptr;
    game::TutorialManager* TutorialManager = nullptr;
    game::PersistenceManager* PersistenceManager = nullptr;
    game::PowerManager* PowerManager = nullptr;
    game::OptionsManager* OptionsManager = nullptr;
    game::TimeManager* TimeManager = nullptr;
    game::EventManager* EventManager = nullptr;
    game::IncomeTracker* IncomeTracker = nullptr;
    game::GizmoManager* GizmoManager = nullptr;
    game::AnalyticsManager* AnalyticsManager = nullptr;
    game::AdManager* AdManager = nullptr;
    game::DragManager* DragManager = nullptr;
    game::StatsManager* StatsManager = nullptr;
    game::ConfigManager* ConfigManager = nullptr;
    game::RandomOfferManager* RandomOfferManager = nullptr;
    game::BonusIncomeManager* BonusIncomeManager = nullptr;
    game::NetworkingManager* NetworkingManager = nullptr;
    game::AttributionManager* AttributionManager = nullptr;
    game::PushNotificationManager* PushNotificationManager = nullptr;
    game::GizmoCollectionManager* GizmoCollectionManager = nullptr;
    game::PrestigeManager* PrestigeManager = nullptr;
    game::CrateManager* CrateManager = nullptr;
    game::DailyDealsManager* DailyDealsManager = nullptr;
    game::ObstacleManager* ObstacleManager = nullptr;
    game::IncomeGraphManager* IncomeGraphManager = nullptr;
    game::ExperimentManager* ExperimentManager = nullptr;
    game::HapticsManager* HapticsManager = nullptr;
    game::AssetManager* AssetManager = nullptr;
    game::LocaleManager* LocaleManager = nullptr;
    game::TestGroupManager* TestGroupManager = nullptr;
    game::CloudManager* CloudManager = nullptr;
    game::DataFileManager* DataFileManager = nullptr;
    game::EnergyBreakdown* EnergyBreakdown = nullptr;

    AudioSampler* BounceSampler = nullptr;
    AudioSampler* MutedBounceSampler = nullptr;

    Game();
    ~Game() override;

    void Awake() override;
    void OnDestroy() override;

    double Energy() const;
    void SetEnergy(double value);
    int32_t MergeCoins() const;
    void SetMergeCoins(int32_t value);
    int32_t Gems() const;
    void SetGems(int32_t value);
    /// The prestige level + 1.
    int32_t PlayerLevel() const;
    void SetPlayerLevel(int32_t value);
    /// Power × bonus × prestige income multipliers, in that order.
    double GlobalIncomeMultiplier() const;
    /// Energy worth `incomeSeconds` of the idle income rate.
    double IncomeSecondToEnergy(int32_t incomeSeconds) const;

    void IncrementResource(ResourceType type, int32_t amount);
    bool HasResource(ResourceType type, int32_t amount) const;
    void SkipGameTime(float timeSeconds, SkipTimeIdleDialogBehavior behavior);

    std::string PlayerIdShort() const;
    bool IsDeveloperBuild() const;

    /// Resumes every manager in the fixed order.
    void Initialize();

private:
    // The record in use until the save is loaded (resume steps 2 to 6 run
    // before it and must not depend on its values).
    PlayerPropertiesData* placeholderPlayerData;
};

}  // namespace game
