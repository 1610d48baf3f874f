/*
 * Plays the opening of a crate as a state machine, revealing queued rewards one card at a time.
 * Begin sets up the screen and moves the crate into place. After that the states alternate between
 * playing a reveal and waiting for a tap, until the queue is empty and the screen closes.
 * EnterState does the work of each state, while OnClick and the ends of tweens move it on. The
 * current reward, its card widgets and its card counts are members because the tween callbacks use
 * them after DisplayNextCard has returned.
 */
#include "game/store/crate_sequence_controller.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/art/asset_manager.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_list_item.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/ui_palette.h"
#include "game/ui/ui_manager.h"
#include "game/util/helpers.h"

namespace game {
namespace {

// The reveal of a known gizmo with 5 cards takes 0.4 to fly, 0.1 and 0.1 to flip, 0.3 for the
// count and 5 * 0.12 for the ticks, 1.5 in all. The banner for a new gizmo adds 0.5.
constexpr float kCrateMoveTime = 0.5f;
constexpr float kCardFlyTime = 0.4f;
constexpr float kFlipTime = 0.1f;
constexpr float kBannerTime = 0.5f;
constexpr float kCountTime = 0.3f;
constexpr float kTickTime = 0.12f;
constexpr int kCrateParticles = 50;

bool IsCard(ResourceType type) {
    return type == ResourceType::CommonGizmoCard || type == ResourceType::RareGizmoCard ||
           type == ResourceType::EpicGizmoCard;
}

// Accepts null, so the states can switch parts of the screen without checking that each one is
// wired.
void Show(engine::Transform* t, bool shown) {
    if (t != nullptr) t->gameObject().SetActive(shown);
}

}  // namespace

void CrateSequenceController::Initialize() {
    TrustedTimeManager = nullptr;
    // Emptied so that rewards left from before do not turn up in the next opening.
    RewardQueue.clear();
    SetState(CrateSequenceControllerState::Inactive);
}

void CrateSequenceController::Begin() {
    SetState(CrateSequenceControllerState::WaitingToBeOpened);
}

std::string CrateSequenceController::ClosedImageName() const {
    auto it = Game->Config->ResourcesConfigDict.find(CrateType);
    return it != Game->Config->ResourcesConfigDict.end() ? it->second.SpriteName : std::string();
}

std::string CrateSequenceController::OpenImageName() const {
    // The two pictures are tied by name alone: a crate sprite named "crate" needs a partner named
    // "crate_open".
    return ClosedImageName() + "_open";
}

// Some cases call SetState themselves. They return right after it, because by then the state is no
// longer the one the case was chosen for.
void CrateSequenceController::EnterState() {
    UIManager& ui = *Game->UIManager;
    switch (State()) {
        case CrateSequenceControllerState::Inactive:
            // Brings back the upper HUD that WaitingToBeOpened hides, so an opening has to end in
            // this state.
            if (ui.UpperHudLayoutGroup != nullptr)
                ui.UpperHudLayoutGroup->gameObject().SetActive(true);
            Show(Screen, false);
            return;
        case CrateSequenceControllerState::WaitingToBeOpened: {
            if (ui.UpperHudLayoutGroup != nullptr)
                ui.UpperHudLayoutGroup->gameObject().SetActive(false);
            Show(Screen, true);
            if (Screen != nullptr) Screen->SetAsLastSibling();
            Show(ClosedCrate, true);
            // Opening moves the closed crate onto the open crate's place. Without this reset the
            // next crate would start from there.
            if (ClosedCrate != nullptr) ClosedCrate->SetLocalPosition({0, 0});
            Show(CardBack, false);
            Show(CardFront, false);
            Show(OpenCrate, false);
            Show(NewCardBanner, false);
            const engine::SpriteRegistry& sprites = engine::SpriteRegistry::Global();
            if (CrateClosedImage != nullptr)
                CrateClosedImage->sprite = sprites.Find(ClosedImageName());
            if (CrateOpenedImage != nullptr)
                CrateOpenedImage->sprite = sprites.Find(OpenImageName());
            // Counts the whole queue here. DisplayNextCard takes its card out before it updates
            // the number, so a crate of 3 shows 3, then 2, 1 and 0 as the cards come.
            if (CardsRemainingText != nullptr)
                CardsRemainingText->text = std::to_string(RewardQueue.size());
            // The setup flows straight into the crate's move without waiting for a tap.
            SetState(CrateSequenceControllerState::Opening);
            return;
        }
        case CrateSequenceControllerState::Opening:
            // With either picture missing there is no tween whose end could move the state on, so
            // the cards start directly.
            if (ClosedCrate == nullptr || OpenCrate == nullptr) {
                SetState(CrateSequenceControllerState::ShowingNextCard);
                return;
            }
            engine::Tweens::LocalMove(*ClosedCrate, OpenCrate->localPosition(), kCrateMoveTime)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([this] { SetState(CrateSequenceControllerState::ShowingNextCard); });
            return;
        case CrateSequenceControllerState::ShowingNextCard:
            // A crate that rolled nothing has no card to show: the screen closes.
            if (RewardQueue.empty()) {
                SetState(CrateSequenceControllerState::Inactive);
                return;
            }
            // The handle is kept so that a tap can complete this reveal.
            currentSequence = DisplayNextCard();
            return;
        // Nothing runs here; the card stays up until OnClick moves on.
        case CrateSequenceControllerState::WaitingForNextCard:
            return;
    }
}

void CrateSequenceController::OnClick() {
    switch (State()) {
        case CrateSequenceControllerState::WaitingToBeOpened:
            SetState(CrateSequenceControllerState::Opening);
            return;
        case CrateSequenceControllerState::ShowingNextCard:
            // The reveal finishes at once; its end shows the card as it ends.
            currentSequence.Complete();
            return;
        case CrateSequenceControllerState::WaitingForNextCard:
            // The queue is checked on the tap and not at the end of the reveal, so the last card
            // also stays until the player dismisses it.
            SetState(RewardQueue.empty() ? CrateSequenceControllerState::Inactive
                                         : CrateSequenceControllerState::ShowingNextCard);
            return;
        // Taps while the crate moves are ignored, so the move cannot be cut short.
        default:
            return;
    }
}

void CrateSequenceController::InstantiateCard(const CrateReward& reward) {
    // Forgets the old card's widgets before they are destroyed. The null fields also make
    // ShowCardProgress skip a widget the new card does not have.
    content = {};
    if (CardFrontContentRoot == nullptr) return;
    engine::Scene& scene = gameObject().scene();
    for (int i = CardFrontContentRoot->childCount() - 1; i >= 0; --i)
        scene.Destroy(CardFrontContentRoot->GetChild(i)->gameObject());
    engine::ui::UIBuilder ui(scene);
    auto text = [&](const char* name, const std::string& value, float size, engine::Color color,
                    engine::Vec2 at, engine::Vec2 box) {
        engine::ui::Text& t = ui.CreateText(name, *CardFrontContentRoot, value, size, color,
                                            engine::ui::TextAnchor::MiddleCenter, at, box);
        t.wrap = true;
        // Long gizmo names shrink to fit their box, down to size 24.
        t.resizeTextForBestFit = true;
        t.resizeTextMinSize = 24;
        // Labels and pictures on the card take no raycasts, so they do not catch the tap meant for
        // the screen.
        t.raycastTarget = false;
        return &t;
    };
    const ResourceType type = reward.ResourceType;
    if (type == ResourceType::Gem || type == ResourceType::MergeCoin) {
        content.Title = text("Title", Helpers::ToHumanReadable(type, reward.RewardAmount), 52,
                             palette::kInk, {0, 210}, {440, 120});
        content.Icon = &ui.CreateImage("Icon", *CardFrontContentRoot,
                                       Game->AssetManager->GetResourceSprite(type),
                                       engine::Color::White(), {0, 10}, {220, 220});
        content.Icon->raycastTarget = false;
        content.Amount =
            text("Amount", reward.RewardAmount == 0 ? "Free" : std::to_string(reward.RewardAmount),
                 64, palette::kOrange, {0, -200}, {440, 100});
        return;
    }
    if (!IsCard(type)) {
        engine::Log::Warning("Unhandled Resource Type: " + EnumName(type));
        // The card stays blank, but its reveal still plays and the sequence goes on.
        return;
    }
    // A gizmo card shows the collection entry as it was before this reward,
    // so the count can tick up to where it is now.
    const GizmoConfig config = Game->GizmoManager->GetGizmoConfigByType(reward.GizmoType);
    const GizmoCollectionStateData record =
        Game->GizmoCollectionManager->GetStateData(reward.GizmoType);
    // The stored count already includes this reward. A record of 7 with a reward of 3 starts the
    // display at 4.
    cardsBefore = record.CardCount - reward.RewardAmount;
    // Kept in a member because each tick of the reveal draws the progress against it.
    cardCost = Game->GizmoCollectionManager->GetGizmoLevelConfig(reward.GizmoType).CardCost;
    content.Title = text("Title", config.Name, 54, palette::kInk, {0, 220}, {440, 100});
    content.Subtitle = text(
        "Rarity",
        "Level " + std::to_string(record.Level) + " " + GizmoCollectionListItem::RarityName(type),
        38, palette::kMuted, {0, 150}, {440, 60});
    content.Icon =
        &ui.CreateImage("Icon", *CardFrontContentRoot, Game->AssetManager->GetResourceSprite(type),
                        engine::Color::White(), {0, -10}, {200, 200});
    content.Icon->raycastTarget = false;
    ui.CreateImage("ProgressTrack", *CardFrontContentRoot, SceneSprite("ui-bar"),
                   engine::Color::FromBytes(210, 214, 230), {0, -190}, {400, 56})
        .raycastTarget = false;
    content.ProgressFill =
        &ui.CreateImage("ProgressFill", *CardFrontContentRoot, SceneSprite("ui-bar"),
                        palette::kGreen, {0, -190}, {400, 56});
    // A filled image is cut off at fillAmount instead of being resized, so the bar keeps its shape
    // over the track of the same size.
    content.ProgressFill->type = engine::ui::Image::Type::Filled;
    content.ProgressFill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    content.ProgressFill->raycastTarget = false;
    content.ProgressText =
        text("ProgressText", "", 40, engine::Color::White(), {0, -190}, {400, 56});
    // Comes last because it writes to the progress widgets made just above.
    ShowCardProgress(cardsBefore);
}

void CrateSequenceController::ShowCardProgress(int32_t cards) {
    if (content.ProgressText != nullptr)
        content.ProgressText->text = std::to_string(cards) + "/" + std::to_string(cardCost);
    // The bar stops at full while the label keeps counting: 4 of 10 fills 0.4, and 12 of 10 reads
    // "12/10" on a full bar. A cost of 0 shows a full bar and avoids the division.
    if (content.ProgressFill != nullptr)
        content.ProgressFill->fillAmount =
            cardCost > 0 ? std::min(1.0f, static_cast<float>(cards) / static_cast<float>(cardCost))
                         : 1.0f;
}

engine::Sequence CrateSequenceController::DisplayNextCard() {
    // The queue must not be empty here; EnterState checks that before it calls.
    current = RewardQueue.front();
    RewardQueue.pop_front();
    InstantiateCard(current);

    if (CardsRemainingText != nullptr)
        CardsRemainingText->text = std::to_string(RewardQueue.size());
    if (CardCountText != nullptr) {
        // Hidden for each new card, and shown again only for gizmo cards.
        CardCountText->gameObject().SetActive(false);
        CardCountText->transform().SetLocalScale({0, 0});
    }
    Show(ClosedCrate, false);
    Show(OpenCrate, true);
    // The front is never moved, only scaled, so its position serves as the landing place for the
    // back.
    const engine::Vec2 cardPlace =
        CardFront != nullptr ? CardFront->localPosition() : engine::Vec2{0, 0};
    const engine::Vec2 cratePlace =
        OpenCrate != nullptr ? OpenCrate->localPosition() : engine::Vec2{0, 0};
    if (CardBack != nullptr) {
        Show(CardBack, true);
        CardBack->SetLocalPosition(cratePlace + engine::Vec2{0, 100});
        CardBack->SetLocalScale({0.1f, 0.1f});
    }
    if (CardFront != nullptr) {
        Show(CardFront, false);
        // Zero width with full height is a card seen edge-on, the pose in which the flip reaches
        // the front.
        CardFront->SetLocalScale({0, 1});
    }
    if (NewCardBanner != nullptr) {
        Show(NewCardBanner, false);
        NewCardBanner->SetLocalScale({0.1f, 0.1f});
    }

    engine::Sequence reveal = engine::Tweens::NewSequence(engine::TweenTarget(*this));
    reveal.AppendCallback([this] {
        engine::Audio::PlayCue("on-card-revealed");
        // Reduced motion: half the sparks.
        const bool calm = Game->UIManager != nullptr && Game->UIManager->ReducedMotion();
        if (CrateOpenParticles != nullptr)
            CrateOpenParticles->Emit(calm ? kCrateParticles / 2 : kCrateParticles);
    });
    if (CardBack != nullptr) {
        reveal.Append(engine::Tweens::LocalMove(*CardBack, cardPlace, kCardFlyTime)
                          .SetEase(engine::Ease::OutBack));
        // Joined to the move, so the card grows while it flies and the flight time counts once.
        reveal.Join(
            engine::Tweens::Scale(*CardBack, {1, 1}, kCardFlyTime).SetEase(engine::Ease::OutBack));
        reveal.Append(engine::Tweens::ScaleX(*CardBack, 0, kFlipTime));
    }
    // The sides are swapped while the back has no width, so the change is not seen.
    reveal.AppendCallback([this] {
        Show(CardBack, false);
        Show(CardFront, true);
    });
    if (CardFront != nullptr) reveal.Append(engine::Tweens::ScaleX(*CardFront, 1, kFlipTime));

    if (IsCard(current.ResourceType)) {
        // The level check leaves out a gizmo that was already raised to a higher level and merely
        // has no cards left.
        const bool isNew = cardsBefore == 0 &&
                           Game->GizmoCollectionManager->GetStateData(current.GizmoType).Level == 1;
        if (isNew && NewCardBanner != nullptr) {
            reveal.AppendCallback([this] { Show(NewCardBanner, true); });
            reveal.Append(engine::Tweens::Scale(*NewCardBanner, {1, 1}, kBannerTime));
        }
        if (CardCountText != nullptr) {
            reveal.AppendCallback([this] {
                CardCountText->text = "+" + std::to_string(current.RewardAmount);
                CardCountText->gameObject().SetActive(true);
            });
            reveal.Append(engine::Tweens::Scale(CardCountText->transform(), {1, 1}, kCountTime));
        }
        for (int32_t i = 1; i <= current.RewardAmount; ++i) {
            // One tick per card: from 4 with a reward of 3 it shows 5, 6 and 7. The index is
            // captured by value because the callbacks run after the loop has ended.
            reveal.AppendCallback([this, i] {
                engine::Audio::PlayCue("on-card-tick");
                ShowCardProgress(cardsBefore + i);
                if (CardFrontContentRoot != nullptr)
                    CardFrontContentRoot->SetLocalScale({1.2f, 1.2f});
            });
            // This tween also spaces the ticks out. Without a content root they follow each other
            // with no time between them.
            if (CardFrontContentRoot != nullptr)
                reveal.Append(engine::Tweens::Scale(*CardFrontContentRoot, {1, 1}, kTickTime));
        }
    } else if (current.ResourceType > ResourceType::MergeCoin) {
        engine::Log::Warning("Unhandled Resource Type: " + EnumName(current.ResourceType));
    }
    // The state changes through this callback, both when the reveal runs out and when OnClick
    // completes it.
    reveal.OnComplete([this] { OnCardRevealed(); });
    return reveal;
}

void CrateSequenceController::OnCardRevealed() {
    // The card as it ends, whether the reveal ran out or was finished by a tap.
    Show(CardBack, false);
    Show(CardFront, true);
    // Sets the final scales outright, so the result does not depend on how far the tweens got.
    if (CardFront != nullptr) CardFront->SetLocalScale({1, 1});
    if (CardFrontContentRoot != nullptr) CardFrontContentRoot->SetLocalScale({1, 1});
    if (IsCard(current.ResourceType)) {
        // Ends on the count before the reward plus its amount, which is the stored count that
        // InstantiateCard read.
        ShowCardProgress(cardsBefore + current.RewardAmount);
        if (CardCountText != nullptr) {
            CardCountText->text = "+" + std::to_string(current.RewardAmount);
            CardCountText->gameObject().SetActive(true);
            CardCountText->transform().SetLocalScale({1, 1});
        }
    }
    // Comes after the card is in its final form, since from this state the next tap leaves the
    // card.
    SetState(CrateSequenceControllerState::WaitingForNextCard);
}

}  // namespace game
