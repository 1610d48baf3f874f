/*
 * Runs the rating dialog from deciding whether it is due to sending the player on. Each showing
 * resets the widgets to the bare star row and updates the time and count in the player's record,
 * which later decide when the dialog is due again and which question it asks. A star click then
 * splits the path: the top rating reveals the review button, a lower one swaps the stars for the
 * feedback box. ColdBoot must run once before the buttons respond.
 */
#include "game/review/review_dialog.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_manager.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/locale/locale_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/review/in_app_review_manager.h"

namespace game {
namespace {

void SetShown(engine::ui::Button* button, bool shown) {
    if (button != nullptr) button->gameObject().SetActive(shown);
}

}  // namespace

std::string ReviewDialog::FeedbackText() const {
    return FeedbackInput != nullptr ? FeedbackInput->text() : "";
}

void ReviewDialog::ColdBoot() {
    // Stops at whichever is smaller, five or the number of children, so a shorter star row is
    // harmless. The index is captured by value and passed on plus one: the first child reports 1,
    // the fifth 5.
    if (StarListRoot != nullptr)
        for (int i = 0; i < kStarCount && i < StarListRoot->childCount(); ++i)
            if (auto* button =
                    StarListRoot->GetChild(i)->gameObject().GetComponent<engine::ui::Button>())
                button->onClick.AddListener([this, i] { OnStarClicked(i + 1); });
    if (DeferButton != nullptr) DeferButton->onClick.AddListener([this] { Hide(); });
    if (SubmitButton != nullptr)
        SubmitButton->onClick.AddListener([this] { OnSubmitButtonClicked(); });
    if (ReviewButton != nullptr)
        ReviewButton->onClick.AddListener([this] { OnLeaveReviewClicked(); });
    BaseDialog::ColdBoot();
}

std::string ReviewDialog::GetQuestionText() const {
    if (game == nullptr || game->LocaleManager == nullptr || game->PlayerData == nullptr) return "";
    auto element = game->LocaleManager->GetLocaleElement(kQuestionTextId, std::nullopt);
    if (!element || element->Texts.empty()) return "";
    const auto n = static_cast<int32_t>(element->Texts.size());
    // The count before this showing picks the text, so showings cycle.
    int32_t shownBefore = game->PlayerData->ReviewDialogDisplayCount;
    // The remainder of a negative count is negative in C++, so n is added and the remainder taken
    // again to keep the index within 0 to n - 1. With three texts, a count of 4 gives 1 and a
    // count of -1 gives 2.
    return element->Texts[static_cast<size_t>(((shownBefore % n) + n) % n)];
}

void ReviewDialog::Show() {
    BaseDialog::Show();
    // The question must be fetched before the count goes up below, or the first text would be
    // skipped on the first showing.
    if (HeadlineText != nullptr) HeadlineText->text = GetQuestionText();
    if (game != nullptr && game->PlayerData != nullptr) {
        // The stamp is in seconds of app use, not clock time; ShouldShowReviewDialog measures the
        // interval from it.
        game->PlayerData->ReviewDialogLastShowTime = game->PlayerData->SecondsInApp;
        ++game->PlayerData->ReviewDialogDisplayCount;
    }
    SetShown(DeferButton, true);
    if (StarListRoot != nullptr) StarListRoot->gameObject().SetActive(true);
    SetShown(SubmitButton, false);
    SetShown(ReviewButton, false);
    if (FeedbackInput != nullptr) FeedbackInput->gameObject().SetActive(false);
    SetStarRating(0);
}

void ReviewDialog::SetStarRating(int n) {
    if (StarListRoot == nullptr) return;
    for (int i = 0; i < kStarCount && i < StarListRoot->childCount(); ++i)
        if (auto* image = StarListRoot->GetChild(i)->gameObject().GetComponent<engine::ui::Image>())
            image->color = i < n ? engine::Color::White() : engine::Color::Black();
}

void ReviewDialog::OnStarClicked(int n) {
    SetStarRating(n);
    // Ratings of 1 to 4 take the feedback branch; 5 takes the review branch and leaves the stars
    // visible.
    if (n >= kStarCount) {
        if (HeadlineText != nullptr) HeadlineText->text = "Thanks!";
        SetShown(ReviewButton, true);
        SetShown(DeferButton, false);
    } else {
        if (HeadlineText != nullptr) HeadlineText->text = "How can we improve?";
        SetShown(DeferButton, false);
        if (StarListRoot != nullptr) StarListRoot->gameObject().SetActive(false);
        SetShown(SubmitButton, true);
        if (FeedbackInput != nullptr) FeedbackInput->gameObject().SetActive(true);
    }
    if (game != nullptr && game->AnalyticsManager != nullptr)
        game->AnalyticsManager->LogEvent(AnalyticsEvent::StarRatingSubmitted, {{"rating", n}});
}

void ReviewDialog::OnSubmitButtonClicked() {
    if (game != nullptr && game->AnalyticsManager != nullptr)
        game->AnalyticsManager->LogEvent(AnalyticsEvent::FeedbackSubmitted,
                                         {{"feedback", FeedbackText()}});
    Hide();
}

void ReviewDialog::OnLeaveReviewClicked() {
    // The state is set on the click itself, whatever the store request then does, and it stops
    // ShouldShowReviewDialog from returning true again.
    if (game != nullptr && game->PlayerData != nullptr)
        game->PlayerData->ReviewDialogState = ReviewDialogState::ClickedReview;
    Hide();
    TakeAppStoreAction();
}

void ReviewDialog::TakeAppStoreAction() {
    if (InAppReviewManager::Instance != nullptr) InAppReviewManager::Instance->RequestInAppReview();
}

bool ReviewDialog::ShouldShowReviewDialog() const {
    if (game == nullptr || game->PlayerData == nullptr || game->Config == nullptr) return false;
    const PlayerPropertiesData& p = *game->PlayerData;
    if (p.ReviewDialogState == ReviewDialogState::ClickedReview) return false;
    // One prestige or an unlocked object id of 4 is enough. With no prestige, id 3 is refused and
    // id 4 goes on to the time check.
    if (p.PrestigeCount <= 0 && p.HighestEverObjectIdUnlocked < 4) return false;
    // The comparison is strict: with an interval of 100 and a last showing at 500, second 600 is
    // too early and 601 is due.
    return p.SecondsInApp - p.ReviewDialogLastShowTime > game->Config->ReviewDialogInterval;
}

}  // namespace game
