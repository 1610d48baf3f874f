/*
 * Asks for a review inside the app when the configuration allows it, and otherwise opens the store
 * page. RequestReviewFlow has to succeed before LaunchReviewFlow is tried, and a failure of either
 * falls back to the page.
 */
#include "game/review/in_app_review_manager.h"

#include <mv_build_settings.h>

#include "engine/log.h"
#include "game/config/config.h"
#include "game/core/dispatcher.h"
#include "game/core/game.h"
#include "platform/url_opener.h"

namespace game {

InAppReviewManager* InAppReviewManager::Instance = nullptr;

void InAppReviewManager::OnDestroy() {
    // Destroying a second instance must not clear the pointer to the current one.
    if (Instance == this) Instance = nullptr;
}

std::string InAppReviewManager::StorePageUrl() {
    return std::string(mv_build::kStorePagePrefix) + mv_build::kPackageId;
}

void InAppReviewManager::RequestInAppReview() {
    const bool inApp =
        game != nullptr && game->Config != nullptr && game->Config->UseAndroidInAppReviews;
    if (!inApp) {
        LaunchAndroidRedirectReview();
        return;
    }
    std::string code = "NoReviewService";
    // An unset callback counts as a failure, and the log then shows the default code.
    if (!RequestReviewFlow || !RequestReviewFlow(&code)) {
        engine::Log::Warning("In-app review unavailable (" + code + "), opening the store page");
        LaunchAndroidRedirectReview();
        return;
    }
    // Reset because the first callback may have changed it.
    code = "NoReviewService";
    if (!LaunchReviewFlow || !LaunchReviewFlow(&code)) {
        engine::Log::Warning("In-app review failed to launch (" + code +
                             "), opening the store page");
        LaunchAndroidRedirectReview();
    }
    // A flow that ran ends silently: the store decides whether it showed.
}

void InAppReviewManager::LaunchAndroidRedirectReview() {
    // The queued lambda captures this copy and not the manager, which may be gone when it runs;
    // the opener itself must still exist then.
    platform::UrlOpener* opener = UrlOpener;
    Dispatcher::RunOnMainThread([opener] {
        const std::string url = StorePageUrl();
        if (opener == nullptr) {
            engine::Log::Info("Would open " + url);
            return;
        }
        std::string error;
        if (!opener->Open(url, &error))
            engine::Log::Warning("Cannot open the store page: " + error);
    });
}

}  // namespace game
