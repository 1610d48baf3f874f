// Screenshots of the services' screens, for looking at, not for checking:
// the simulated rewarded video while it counts down and once it has paid,
// the banner with the HUD below it, the privacy dialog and the review
// prompt. Written only when MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='ServicesLooksShots.*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/render_system.h"
#include "game/ads/ad_manager.h"
#include "game/ads/simulated_video_ad_agent.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/review/privacy_dialog.h"
#include "game/review/review_dialog.h"
#include "game/review/review_prompts.h"
#include "game/tutorial/tutorial_state.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "tests/support/headless_game.h"
#include "tests/support/looks_shots.h"

namespace {

class ServicesLooksShots : public testsupport::GameLooksShots {
protected:
    void SetUp() override {
        LooksShots::SetUp();
        if (IsSkipped()) return;
        StartGame();
        game::Game& g = G();
        g.SetEnergy(4321.5);
        g.SetMergeCoins(3);
        g.SetGems(12);
        for (int i = 0; i < 6; ++i) {
            game::MergeableObject* o = g.MergeableObjectManager->CreateMergeableObject(0);
            o->SetRelativePosition({-300.0f + 120 * i, -300.0f + 90 * i});
        }
        hg_->Frames(60);
    }
};

TEST_F(ServicesLooksShots, RewardedVideo) {
    game::VideoAdAgentBase& agent = *G().AdManager->VideoAgent();
    ASSERT_TRUE(agent.IsAdAvailable());
    agent.ShowAd(game::AdPlacement::IdleIncome2x, [](bool) {});
    Shot("ad-video-start", 20);
    Shot("ad-video-countdown", 120);
    hg_->Seconds(game::SimulatedVideoAdAgent::kVideoSeconds);
    Shot("ad-video-finished", 2);
    G().AdManager->SimulatedVideoAdAgent->CloseAd();
    Shot("ad-video-closed", 10);
}

TEST_F(ServicesLooksShots, BannerInPlace) {
    // Past the introduction, which keeps the top free.
    G().PlayerData->TutorialState = game::TutorialState::ExplainZapStart;
    G().UIManager->SetUpBannerAd(0);
    Shot("ad-banner", 30);
}

TEST_F(ServicesLooksShots, PrivacyAndReviewPrompts) {
    game::ReviewPrompts* prompts = nullptr;
    for (engine::GameObject* root : hg_->Host().Engine().scene().Roots())
        if (prompts == nullptr) prompts = root->GetComponentInChildren<game::ReviewPrompts>(true);
    ASSERT_NE(prompts, nullptr);
    prompts->ShowPrivacyDialog();
    Shot("privacy-dialog", 30);
    prompts->PrivacyDialog->OnAcceptClicked();
    prompts->ShowReviewDialog();
    Shot("review-dialog", 30);
    prompts->ReviewDialog->SetStarRating(5);
    prompts->ReviewDialog->OnStarClicked(5);
    Shot("review-dialog-five-stars", 5);
    prompts->ReviewDialog->Hide();
    prompts->ShowReviewDialog();
    prompts->ReviewDialog->OnStarClicked(3);
    Shot("review-dialog-feedback", 5);
}

}  // namespace
