#include "game/persistence/autosave.h"

#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/persistence_manager.h"
#include "game/time/time_manager.h"

namespace game {

void AutoSave::Awake() {
    EventManager& events = *game->EventManager;
    events.onObjectPurchased.Subscribe(this, &AutoSave::MarkDirty);
    events.onGizmoPurchased.Subscribe(this, &AutoSave::MarkDirty);
    events.onGizmoUpgraded.Subscribe(this, &AutoSave::MarkDirty);
    resumesSeen = PersistenceManager->ResumeCount();
    lastSave = Now();
}

double AutoSave::Now() const {
    return game->TimeManager->TrustedNetworkTimestamp();
}

void AutoSave::Update() {
    if (PersistenceManager->State() != PersistenceManagerState::Resumed) return;
    const double now = Now();
    if (PersistenceManager->ResumeCount() != resumesSeen) {
        // The suspend before this resume saved everything, and the resume
        // set the clock again: count from here.
        resumesSeen = PersistenceManager->ResumeCount();
        lastSave = now;
        dirty = false;
        return;
    }
    // A clock set back (a later resume without a time server) restarts the count.
    if (now < lastSave) lastSave = now;
    const double since = now - lastSave;
    if (since >= kIntervalSeconds || (dirty && since >= kPurchaseGapSeconds)) Save();
}

void AutoSave::Save() {
    PersistenceManager->SaveGame();
    lastSave = Now();
    dirty = false;
    ++saveCount;
}

}  // namespace game
