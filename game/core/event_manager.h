#pragma once
// The event hub: every game-wide notification, raised on the main thread.
// Listeners subscribe once, in their cold boot, and read what changed from Game.

#include "engine/object.h"
#include "game/core/game_event.h"

namespace game {

class EventManager : public engine::Component {
public:
    GameEvent onNewInstall;
    GameEvent onEnergyChanged;
    GameEvent onMergeCoinsChanged;
    GameEvent onGemsChanged;
    GameEvent onObjectCreated;
    GameEvent onObjectPurchased;
    GameEvent onObjectUnlocked;
    GameEvent onObjectsMerged;
    GameEvent onObjectsManuallyGlued;
    GameEvent onObjectReadyToZap;
    GameEvent onObjectZapped;
    GameEvent onObjectPromoted;
    GameEvent onAfterObjectPromoted;
    GameEvent onUniverseDragStarted;
    GameEvent onUniverseLowerDragThresholdReached;
    GameEvent onUniverseDragEnded;
    GameEvent onPowerActivated;
    GameEvent onPowerCleanedUp;
    GameEvent onGizmoCardReceived;
    GameEvent onGizmoUpgraded;
    GameEvent onGizmoPurchased;
    GameEvent onBonusIncomeChanged;
    GameEvent onConfigUpdated;
    GameEvent onPlayerLevelChanged;
    GameEvent onPlayerPrestiged;
    GameEvent onObjectPurchaseMultipleChanged;
    GameEvent onNetworkTimestampFailed;
    GameEvent onDailyDealsReset;
    GameEvent onCloudUserSignedIn;
    GameEvent onPrivacyPolicyAccepted;
    GameEvent onVideoAdAvailabilityChanged;
    GameEvent onVideoAdRewarded;
    GameEvent onPlayerNameUpdated;
    GameEvent onCollectedIdleIncome;

    static constexpr int kEventCount = 34;
};

}  // namespace game
