#pragma once
// The crate opening: a screen over everything with the closed crate; a tap
// opens it and its rewards come out one card at a time (a flip, then the
// count ticking up for gizmo cards); a tap during a reveal finishes it, a tap
// after it shows the next card, and after the last one the screen closes.
// The rewards were awarded and saved before the screen opened.

#include <deque>
#include <string>

#include "engine/tween/sequence.h"
#include "game/core/resource_type.h"
#include "game/store/crate_reward.h"
#include "game/util/state_machine.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class Game;

#define MV_CRATE_SEQUENCE_STATES(X) \
    X(Inactive, 0)                  \
    X(WaitingToBeOpened, 1)         \
    X(Opening, 2)                   \
    X(WaitingForNextCard, 3)        \
    X(ShowingNextCard, 4)
MV_DESCRIBED_ENUM(CrateSequenceControllerState, int32_t, MV_CRATE_SEQUENCE_STATES);

class CrateSequenceController : public StateMachine<CrateSequenceControllerState> {
public:
    /// What the front of the card shows (made per reward under CardFrontContentRoot).
    struct CardContent {
        engine::ui::Text* Title = nullptr;
        engine::ui::Text* Subtitle = nullptr;
        engine::ui::Text* Amount = nullptr;
        engine::ui::Image* Icon = nullptr;
        engine::ui::Image* ProgressFill = nullptr;
        engine::ui::Text* ProgressText = nullptr;
    };

    game::Game* Game = nullptr;
    /// The screen itself (shown while not Inactive) and its parts.
    engine::Transform* Screen = nullptr;
    engine::Transform* ClosedCrate = nullptr;
    engine::Transform* OpenCrate = nullptr;
    engine::Transform* CardBack = nullptr;
    engine::Transform* CardFront = nullptr;
    engine::Transform* CardFrontContentRoot = nullptr;
    engine::Transform* NewCardBanner = nullptr;
    engine::ui::Text* CardsRemainingText = nullptr;
    engine::ui::Text* CardCountText = nullptr;
    engine::ui::Image* CrateClosedImage = nullptr;
    engine::ui::Image* CrateOpenedImage = nullptr;
    engine::ParticleSystem* CrateOpenParticles = nullptr;

    ResourceType CrateType = ResourceType::FreeCrate;
    std::deque<CrateReward> RewardQueue;
    /// The reward on the card now.
    CrateReward current;
    CardContent content;

    void Initialize();
    void QueueReward(const CrateReward& reward) { RewardQueue.push_back(reward); }
    void Begin();
    /// The closed crate's picture, and the open one's (the same name + "_open").
    std::string ClosedImageName() const;
    std::string OpenImageName() const;
    /// A tap anywhere on the screen.
    void OnClick();

protected:
    void EnterState() override;

private:
    engine::Sequence DisplayNextCard();
    void InstantiateCard(const CrateReward& reward);
    /// Shows the card's count `cards` against its level's need.
    void ShowCardProgress(int32_t cards);
    void OnCardRevealed();

    engine::Sequence currentSequence;
    /// The gizmo's cards before this reward and its level's need.
    int32_t cardsBefore = 0;
    int32_t cardCost = 0;
};

}  // namespace game
