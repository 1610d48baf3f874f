#pragma once

#include <functional>
#include <vector>

#include "game/core/base_manager.h"

namespace game {

class UniverseBackground;

/// The background pictures of the universe, one per configured range.
class UniverseBackgroundController : public BaseManager {
public:
    /// Builds a background from the template under `parent` (set with the scene).
    using BackgroundFactory = std::function<UniverseBackground&(engine::Transform& parent)>;

    BackgroundFactory BackgroundTemplate;
    engine::Transform* BackgroundRoot = nullptr;
    std::vector<UniverseBackground*> UniverseBackgrounds;

    void Resume() override;
    /// Shows the backgrounds of the best kind unlocked.
    void UpdateBackgrounds();
    void SetProgress(float progress);
    /// Destroys the backgrounds and builds one per configured row whose
    /// picture exists (the cold boot).
    void Rebuild();

protected:
    void ColdBoot() override;
};

}  // namespace game
