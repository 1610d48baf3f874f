#pragma once
// Asks for a store rating: the store's own review sheet where there is one,
// else the game's store page. The desktop has no review sheet, so a request
// for it fails and the store page opens in the browser.

#include <functional>
#include <string>

#include "engine/object.h"

namespace platform {
class UrlOpener;
}

namespace game {

class Game;

class InAppReviewManager : public engine::Component {
public:
    /// The one instance; set when it wakes.
    static InAppReviewManager* Instance;

    Game* game = nullptr;
    /// Opens the store page; not owned, outlives the scene (null: only logged).
    platform::UrlOpener* UrlOpener = nullptr;
    /// The store's review service: asks for a flow and reports success or an
    /// error code name. Unset: there is none (the desktop).
    std::function<bool(std::string* errorCode)> RequestReviewFlow;
    std::function<bool(std::string* errorCode)> LaunchReviewFlow;

    void Awake() override { Instance = this; }
    void OnDestroy() override;

    /// The review sheet when the configuration allows it, else the store page.
    void RequestInAppReview();
    /// Opens the store page (on the main thread).
    void LaunchAndroidRedirectReview();
    /// The store page of this game.
    static std::string StorePageUrl();
};

}  // namespace game
