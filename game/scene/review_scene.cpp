/*
 * Builds a canvas of its own for the privacy and review prompts, above the HUD. The canvas object
 * carries the review manager and the prompts component, while the two dialogs are built beneath it
 * and handed to the prompts. Both dialogs start hidden, and showing them is left to the prompts.
 * The builders attach no click handlers: each dialog receives pointers to its buttons.
 */
#include "game/scene/review_scene.h"

#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/core/game.h"
#include "game/review/in_app_review_manager.h"
#include "game/review/privacy_dialog.h"
#include "game/review/review_dialog.h"
#include "game/review/review_prompts.h"
#include "game/scene/dialog_parts.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sorting_layer_table.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

// This scene keeps its own set of text and button colours instead of taking them from the palette
// header, so a change to the palette does not reach these two dialogs.
const Color kInk = Color::FromBytes(40, 44, 70);
const Color kMuted = Color::FromBytes(95, 102, 140);
const Color kGreen = Color::FromBytes(70, 200, 110);
const Color kBlue = Color::FromBytes(90, 130, 230);
const Color kGrey = Color::FromBytes(150, 156, 185);

// The title and body are fixed and need no pointers; the three buttons are stored in the dialog.
// Accept is the one way out built here, as no close button is added.
PrivacyDialog& BuildPrivacyDialog(engine::ui::UIBuilder& ui, RectTransform& root, Game& game,
                                  platform::UrlOpener* urlOpener) {
    engine::Transform* p = nullptr;
    auto& dialog = BuildDialogShell<PrivacyDialog>(ui, root, "PrivacyDialog", {900, 1040},
                                                   Color::White(), game, &p);
    // May be null, as the scene's own parameter allows, so the dialog has to cope without an
    // opener.
    dialog.UrlOpener = urlOpener;
    DialogText(ui, *p, "Title", "Before you play", 66, kInk, {0, 400}, {800, 90}, true);
    DialogText(ui, *p, "Body",
               "Mergeverse keeps your universe on this device and notes how the game is played, "
               "so we can balance it and fix what breaks. Please read and accept our terms of "
               "service and privacy policy to go on.",
               40, kMuted, {0, 170}, {780, 330});
    dialog.TermsOfServiceButton =
        &ui.CreateButton("TermsOfServiceButton", *p, "Terms of Service", SceneSprite("ui-button"),
                         kBlue, {0, -60}, {620, 110}, 44);
    dialog.PrivacyPolicyButton =
        &ui.CreateButton("PrivacyPolicyButton", *p, "Privacy Policy", SceneSprite("ui-button"),
                         kBlue, {0, -190}, {620, 110}, 44);
    dialog.AcceptButton = &ui.CreateButton("AcceptButton", *p, "Accept", SceneSprite("ui-button"),
                                           kGreen, {0, -380}, {520, 130}, 56);
    return dialog;
}

// Builds the parts for every step of the dialog at once, several of them in the same place, so the
// dialog has to switch them on and off as the player moves on.
ReviewDialog& BuildReviewDialog(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    engine::Transform* p = nullptr;
    auto& dialog = BuildDialogShell<ReviewDialog>(ui, root, "ReviewDialog", {900, 900},
                                                  Color::White(), game, &p);
    dialog.HeadlineText = &DialogText(ui, *p, "HeadlineText", "Enjoying Mergeverse?", 60, kInk,
                                      {0, 310}, {800, 160}, true);

    // A band behind the stars: lit ones are white, the others black, and
    // both must show.
    engine::ui::Image& band = ui.CreateImage("StarList", *p, SceneSprite("ui-panel"),
                                             Color::FromBytes(92, 104, 168), {0, 90}, {800, 170});
    band.raycastTarget = false;
    RectTransform& stars = RectOf(band);
    // The row places the stars, which is why they are made below without positions. With expansion
    // off they keep their size and stay grouped in the middle.
    auto& row = stars.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 16;
    row.childAlignment = TextAnchor::MiddleCenter;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    // Names count from 1: "Star1", "Star2" and so on. At 136 a star and 16 between, five stars
    // would take 744 of the band's 800 and six would take 896, so a higher count needs smaller
    // stars.
    for (int i = 1; i <= ReviewDialog::kStarCount; ++i)
        ui.CreateButton("Star" + std::to_string(i), stars, "", SceneSprite("ui-sparkle"),
                        Color::Black(), {}, {136, 136});
    // The dialog gets just the row and reaches the stars as its children, so nothing else should
    // be added under it.
    dialog.StarListRoot = &stars;

    // The field covers -90 to 170 in height and the star band 5 to 175, so the two are not meant
    // to be seen together.
    dialog.FeedbackInput =
        &ui.CreateInputField("FeedbackInput", *p, SceneSprite("ui-card"),
                             "Tell us what to make better", {0, 40}, {760, 260}, 40);
    // The three buttons share one centre and one size. If more than one is active where it stands,
    // the later one covers the earlier.
    dialog.DeferButton = &ui.CreateButton("DeferButton", *p, "Not now", SceneSprite("ui-button"),
                                          kGrey, {0, -300}, {460, 120}, 48);
    dialog.ReviewButton = &ui.CreateButton("ReviewButton", *p, "Rate us", SceneSprite("ui-button"),
                                           kGreen, {0, -300}, {460, 120}, 52);
    dialog.SubmitButton = &ui.CreateButton("SubmitButton", *p, "Send", SceneSprite("ui-button"),
                                           kBlue, {0, -300}, {460, 120}, 52);
    return dialog;
}

}  // namespace

// Returns the prompts component, which the canvas object owns along with the review manager.
ReviewPrompts& ReviewScene::Build(engine::Scene& scene, engine::Transform& uiParent, Game& game,
                                  platform::UrlOpener* urlOpener, InAppReviewManager** reviews) {
    engine::ui::UIBuilder ui(scene);
    engine::GameObject& canvasObject =
        scene.CreateObjectWith<RectTransform>("PromptCanvas", &uiParent);
    auto& root = canvasObject.transformAs<RectTransform>();
    root.SetSizeDelta(engine::Screen::ReferenceSize());
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingLayerName(SortingLayerTable::UI);
    canvas.sortingOrder = 60;  // over the HUD and its dialogs, under the notices and adverts

    // Manager and prompts sit on the canvas object, not on a dialog, so hiding the dialogs does
    // not deactivate them.
    auto& review = canvasObject.AddComponent<InAppReviewManager>();
    review.game = &game;
    review.UrlOpener = urlOpener;
    // The caller may pass null when it does not need the manager. The pointer handed out is not
    // owned and is good as long as the canvas object lives.
    if (reviews != nullptr) *reviews = &review;
    ReviewPrompts& prompts = canvasObject.AddComponent<ReviewPrompts>();
    prompts.PrivacyDialog = &BuildPrivacyDialog(ui, root, game, urlOpener);
    prompts.ReviewDialog = &BuildReviewDialog(ui, root, game);
    // Hidden last, after both are built and wired.
    prompts.PrivacyDialog->gameObject().SetActive(false);
    prompts.ReviewDialog->gameObject().SetActive(false);
    return prompts;
}

}  // namespace game
