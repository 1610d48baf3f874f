#pragma once
// The event hub: every game-wide notification, raised on the main thread.
// Listeners subscribe once, in their cold boot, and read what changed from Game.
// The hub has every event the game will need; an event whose raiser is not
// built yet says so, and its listeners stay ready for it.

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
    GameEvent onGizmoCardReceived;  // The gizmo collection, when cards of a kind are added.
    GameEvent onGizmoUpgraded;      // The gizmo collection, when a kind rises a level.
    GameEvent onGizmoPurchased;     // The gizmo manager's purchase (the shop, the scripts).
    GameEvent
        onBonusIncomeChanged;  // The bonus income manager, when time is added and when it runs out.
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
    GameEvent onPlayerNameUpdated;     // The cloud manager, once the server has the new name.
    GameEvent onCollectedIdleIncome;   // The idle income dialog, as it hides after a claim.
    GameEvent onAccessibilityChanged;  // The player changed an accessibility choice.

    static constexpr int kEventCount = 35;
};

}  // namespace game
