#pragma once
// Asks for a rating with five stars. Five lead to the store (the review
// button); fewer ask how the game could be better (the feedback box).

#include <string>

#include "game/ui/base_dialog.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class ReviewDialog : public BaseDialog {
public:
    static constexpr const char* kQuestionTextId = "review-dialog-question";
    static constexpr int kStarCount = 5;

    // Set with the scene.
    engine::ui::Text* HeadlineText = nullptr;
    engine::ui::InputField* FeedbackInput = nullptr;
    engine::ui::Button* DeferButton = nullptr;
    engine::ui::Button* ReviewButton = nullptr;
    engine::ui::Button* SubmitButton = nullptr;
    /// Parent of the five star images (each with a button).
    engine::Transform* StarListRoot = nullptr;

    /// The text typed into the feedback box.
    std::string FeedbackText() const;

    void ColdBoot() override;
    /// The next question, counts the showing, the stars and the defer button.
    void Show() override;
    /// The question texts in turn, one per showing.
    std::string GetQuestionText() const;
    /// Lights the first `n` stars.
    void SetStarRating(int n);
    void OnStarClicked(int n);
    void OnSubmitButtonClicked();
    void OnLeaveReviewClicked();
    void TakeAppStoreAction();
    /// Not rated yet, far enough in, and long enough since the last showing.
    bool ShouldShowReviewDialog() const;
};

}  // namespace game
