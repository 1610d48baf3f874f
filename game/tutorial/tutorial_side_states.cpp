// The side tutorials: zapping, the first random offer, the first chance to
// start over and the first Regenesis. Not built yet: their states and starts.

#include "game/tutorial/tutorial_manager.h"

namespace game {

bool TutorialManager::EnterSideState(TutorialState) {
    return false;
}

void TutorialManager::ApplySideUIContext(int32_t) {}

void TutorialManager::SideStateFrameWork(TutorialState) {}

void TutorialManager::CheckOnObjectReadyToZap() {}

void TutorialManager::CheckRandomOfferTutorial() {}

void TutorialManager::CheckPrestigeReady() {}

void TutorialManager::CheckOnPlayerPrestiged() {}

}  // namespace game
