/*
 * Builds one background per usable config row under a common root and passes a single progress
 * value to each of them. Outside a zoom that value is the highest unlocked object id, and a zoom
 * drives SetProgress directly with values in between. Each background decides for itself whether
 * the value falls in its range, so several can show at once.
 */
#include "game/universe/universe_background_controller.h"

#include "engine/scene.h"
#include "game/art/asset_manager.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/universe/universe_background.h"

namespace game {

void UniverseBackgroundController::ColdBoot() {
    Rebuild();
}

void UniverseBackgroundController::Rebuild() {
    // Emptied before the early return and before the children go, so the list never keeps pointers
    // to destroyed backgrounds.
    UniverseBackgrounds.clear();
    if (BackgroundRoot == nullptr || !BackgroundTemplate) return;
    engine::Scene& scene = BackgroundRoot->gameObject().scene();
    for (engine::Transform* child : BackgroundRoot->children()) scene.Destroy(child->gameObject());
    for (const UniverseBackgroundConfig& row : game->Config->UniverseBackgroundConfigList) {
        // Rows whose picture the build does not have are left out.
        if (!game->AssetManager->SpriteExists(row.SpriteName)) continue;
        UniverseBackground& background = BackgroundTemplate(*BackgroundRoot);
        background.Config = row;
        background.Game = game;
        // Initialize reads Config for the scale curve, so the row has to be assigned before this
        // call.
        background.Initialize();
        UniverseBackgrounds.push_back(&background);
    }
    UpdateBackgrounds();
}

void UniverseBackgroundController::Resume() {
    BaseManager::Resume();
    UpdateBackgrounds();
}

void UniverseBackgroundController::UpdateBackgrounds() {
    SetProgress(static_cast<float>(game->PlayerData->HighestCurrentObjectIdUnlocked));
}

void UniverseBackgroundController::SetProgress(float progress) {
    for (UniverseBackground* background : UniverseBackgrounds) background->SetProgress(progress);
}

}  // namespace game
