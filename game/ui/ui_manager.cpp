#include "game/ui/ui_manager.h"

#include "engine/object.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_info_dialog.h"

namespace game {

void UIManager::ColdBoot() {
    if (ObjectInfoDialog != nullptr) ObjectInfoDialog->ColdBoot();
}

void UIManager::Resume() {
    BaseManager::Resume();
    UpdatePurchaseCountUI();
}

void UIManager::UpdatePurchaseCountUI() {
    // Multi-buy is a tool of later runs; a first run buys one at a time.
    if (PurchaseCountButton != nullptr) PurchaseCountButton->SetActive(game->PlayerData->PrestigeCount > 0);
}

}  // namespace game
