/*
 * Builds the leaderboard dialog, the name dialog and the HUD button that opens the leaderboard.
 * List rows, gaps and level buttons are not created here but passed to the leaderboard as named
 * templates, which it can call for as many items as it needs. Fixed parts such as titles, inputs
 * and buttons are made at once and handed over as pointers. The leaderboard is built before the
 * name dialog, because the latter is linked into it, and both are registered with the UI manager.
 */
#include "game/scene/cloud_dialog_templates.h"

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/cloud/leaderboard_dialog.h"
#include "game/cloud/set_name_dialog.h"
#include "game/core/game.h"
#include "game/scene/dialog_parts.h"
#include "game/scene/hud_parts.h"
#include "game/scene/list_parts.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/ui_palette.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using palette::kBlue;
using palette::kGreen;
using palette::kInk;
using palette::kMuted;

constexpr float kRowWidth = 780;
constexpr float kRowHeight = 78;
const Color kRowColor = Color::FromBytes(236, 239, 250);
// The player's own texts: the game's orange, dark enough to read on a light row.
const Color kPlayerColor = Color::FromBytes(226, 120, 20);

// The text starts empty and is as high as the row, so alignment alone places it vertically. The x
// given is the centre of the column, not its left edge.
engine::ui::Text& RowText(engine::ui::UIBuilder& ui, engine::Transform& row, const char* name,
                          float x, float width, TextAnchor align, bool bold = false) {
    engine::ui::Text& t =
        ui.CreateText(name, row, "", 38, kInk, align, {x, 0}, {width, kRowHeight});
    t.raycastTarget = false;
    if (bold) t.fontStyle = platform::FontStyle::Bold;
    return t;
}

// Serves as a template function: it makes one row under the given parent, which must not be null,
// and returns its object. The texts stay blank until the list item fills them.
engine::GameObject& BuildRow(engine::Scene& scene, engine::Transform* parent) {
    engine::ui::UIBuilder ui(scene);
    engine::ui::Image& row = ui.CreateImage("HighScoreListItem", *parent, SceneSprite("ui-card"),
                                            kRowColor, {}, {kRowWidth, kRowHeight});
    row.raycastTarget = false;
    auto& size = row.gameObject().AddComponent<engine::ui::LayoutElement>();
    // The scroll column lays out its children by these preferred sizes, so they repeat the size of
    // the image.
    size.preferredWidthValue = kRowWidth;
    size.preferredHeightValue = kRowHeight;
    auto& item = row.gameObject().AddComponent<HighScoreListItem>();
    engine::Transform& t = row.transform();
    // Column positions count from the row's left edge at -390. The rank, 60 in and 100 wide,
    // covers 10 to 110 from that edge; the name, centred at 310 and 380 wide, covers 120 to 500.
    const float left = -kRowWidth / 2;
    item.RankText = &RowText(ui, t, "RankText", left + 60, 100, TextAnchor::MiddleCenter, true);
    item.NameText = &RowText(ui, t, "NameText", left + 120 + 190, 380, TextAnchor::MiddleLeft);
    // Names are the players' own words: never read as markup.
    item.NameText->richText = false;
    item.LevelText = &RowText(ui, t, "LevelText", left + 540, 90, TextAnchor::MiddleCenter);
    item.ScoreText = &RowText(ui, t, "ScoreText", left + 665, 190, TextAnchor::MiddleRight, true);
    return row.gameObject();
}

// Makes the "..." line that stands for a gap in the list. It has the full row width but is lower
// than a row, 44 against 78.
engine::GameObject& BuildSpacer(engine::Scene& scene, engine::Transform* parent) {
    engine::ui::UIBuilder ui(scene);
    RectTransform& spacer = ui.CreateRect("Spacer", *parent, {}, {kRowWidth, 44});
    auto& size = spacer.gameObject().AddComponent<engine::ui::LayoutElement>();
    size.preferredWidthValue = kRowWidth;
    size.preferredHeightValue = 44;
    // Raised by 8 because the dots sit on the text's baseline and would otherwise look too low.
    engine::ui::Text& dots = ui.CreateText("Dots", spacer, "...", 40, kMuted,
                                           TextAnchor::MiddleCenter, {0, 8}, {kRowWidth, 44});
    dots.raycastTarget = false;
    return spacer.gameObject();
}

engine::GameObject& BuildLevelButton(engine::Scene& scene, engine::Transform* parent) {
    engine::ui::UIBuilder ui(scene);
    const Vec2 size{132, 80};
    auto& button = ui.CreateButtonAs<UIButton>("LeaderboardButtonListItem", *parent, "",
                                               SceneSprite("ui-button"), kBlue, {}, size, 38);
    auto& layout = button.gameObject().AddComponent<engine::ui::LayoutElement>();
    layout.preferredWidthValue = size.x;
    layout.preferredHeightValue = size.y;
    auto& item = button.gameObject().AddComponent<LeaderboardButtonListItem>();
    item.Button = &button;
    // Relies on the builder calling the button's text child "Label"; the lookup is not checked for
    // null.
    item.ButtonText =
        button.transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
    return button.gameObject();
}

void BuildLeaderboard(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    const Vec2 size{900, 1480};
    engine::Transform* p = nullptr;
    auto& dialog = BuildDialogShell<LeaderboardDialog>(ui, root, "LeaderboardDialog", size,
                                                       Color::White(), game, &p);
    dialog.CloseButton = &DialogCloseButton(ui, *p, size);
    dialog.TitleText =
        &DialogText(ui, *p, "TitleText", "Top Players", 60, kInk, {0, 650}, {680, 90}, true);
    dialog.DefaultTextColor = kInk;
    dialog.PlayerTextColor = kPlayerColor;

    // The level buttons: a row that scrolls sideways once a player has many levels.
    engine::ui::ScrollRect& buttons =
        ui.CreateScrollView("ButtonList", *p, {0, 540}, {800, 96}, true, false);
    RectTransform& buttonRow = engine::ui::UIBuilder::ContentOf(buttons);
    // Pinned to the left edge at full height with no width of its own; the fitter added below sets
    // the width from the buttons inside, which is what gives the view something to scroll.
    buttonRow.SetAnchors({0, 0}, {0, 1});
    buttonRow.SetSizeDelta({0, 0});
    auto& row = buttonRow.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 12;
    row.padding = {4, 4, 8, 8};
    row.childAlignment = TextAnchor::MiddleLeft;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    buttonRow.gameObject().AddComponent<engine::ui::ContentSizeFitter>().horizontalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    dialog.ButtonListItemRoot = &buttonRow;
    // A template pairs a name with the function that builds the item.
    dialog.LeaderboardButtonListItemTemplate = {"LeaderboardButtonListItem", BuildLevelButton};

    // The rows, under a header.
    struct Column {
        const char* label;
        float x, width;
        TextAnchor align;
    };
    // These offsets repeat the ones in BuildRow, where the name's centre is written as 120 + 190
    // instead of 310. Change both together, or the headings drift away from their columns.
    const float left = -kRowWidth / 2;
    for (const Column& c : {Column{"#", left + 60, 100, TextAnchor::MiddleCenter},
                            Column{"Name", left + 310, 380, TextAnchor::MiddleLeft},
                            Column{"Level", left + 540, 90, TextAnchor::MiddleCenter},
                            Column{"Income", left + 665, 190, TextAnchor::MiddleRight}}) {
        engine::ui::Text& h =
            ui.CreateText(c.label, *p, c.label, 30, kMuted, c.align, {c.x, 462}, {c.width, 44});
        h.raycastTarget = false;
    }
    // The view is 20 wider than a row, which matches the padding of 10 on the left and right of
    // the column below.
    engine::ui::ScrollRect& list =
        ui.CreateScrollView("ScoreList", *p, {0, -60}, {kRowWidth + 20, 980}, false, true);
    RectTransform& content = RectOf(BuildScrollColumn(list, 8, {10, 10, 4, 4}));
    dialog.ListItemRoot = &content;
    dialog.HighScoreListItemTemplate = {"HighScoreListItem", BuildRow};
    dialog.SpacerTemplate = {"Spacer", BuildSpacer};

    // No listener is added here; the dialog gets the pointer and has to attach its own.
    dialog.SetNameButton =
        &ui.CreateButtonAs<UIButton>("SetNameButton", *p, "Change my name",
                                     SceneSprite("ui-button"), kGreen, {0, -640}, {520, 110}, 44);
    // BuildSetName reads this pointer, so it must be set before that function runs.
    game.UIManager->LeaderboardDialog = &dialog;
}

void BuildSetName(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    const Vec2 size{860, 640};
    engine::Transform* p = nullptr;
    auto& dialog =
        BuildDialogShell<SetNameDialog>(ui, root, "SetNameDialog", size, Color::White(), game, &p);
    dialog.CloseButton = &DialogCloseButton(ui, *p, size);
    DialogText(ui, *p, "Title", "Your name", 62, kInk, {0, 200}, {640, 90}, true);
    // This is the hint above the input. What the player types lives in NameInput.
    dialog.NameText = &DialogText(ui, *p, "NameText", "Shown to everyone on the leaderboard", 36,
                                  kMuted, {0, 110}, {760, 60});
    dialog.NameInput = &ui.CreateInputField("NameInput", *p, SceneSprite("ui-card"), "Type a name",
                                            {0, -10}, {720, 120}, 46);
    dialog.SubmitButton = &ui.CreateButtonAs<UIButton>(
        "SubmitButton", *p, "Save", SceneSprite("ui-button"), kGreen, {0, -190}, {420, 120}, 52);
    game.UIManager->SetNameDialog = &dialog;
    // Gives the leaderboard direct access to the name dialog; skipped when no leaderboard is
    // registered.
    if (game.UIManager->LeaderboardDialog != nullptr)
        game.UIManager->LeaderboardDialog->SetNameDialog = &dialog;
}

// The round button beside the options button: three bars of a podium.
void BuildHighScoresButton(engine::ui::UIBuilder& ui, Game& game) {
    UIManager& manager = *game.UIManager;
    // Without the resources HUD there is no place for the button, so it is left out while both
    // dialogs still work.
    if (manager.ResourcesHudUI == nullptr) return;
    UIButton& button =
        HudCornerButton(ui, *manager.ResourcesHudUI, "HighScoresButton", {-124, -130});
    struct Bar {
        float x, height;
    };
    for (const Bar& bar : {Bar{-15, 24}, Bar{0, 36}, Bar{15, 16}}) {
        // Subtracting 18 from half the height puts every bar's lower edge at -18. The bar of 24 is
        // centred at -6 and the one of 36 at 0, so they stand on one line.
        engine::ui::Image& i =
            ui.CreateImage("Bar", button.transform(), SceneSprite("ui-bar"), Color::White(),
                           {bar.x, bar.height / 2 - 18}, {13, bar.height});
        i.raycastTarget = false;
    }
    // The base reaches from -22 to -16 and so overlaps the feet of the bars, leaving no gap.
    ui.CreateImage("Base", button.transform(), SceneSprite("ui-bar"), Color::White(), {0, -19},
                   {50, 6})
        .raycastTarget = false;
    // The dialog is looked up at the moment of the click, so a leaderboard registered later or
    // replaced is still found. The manager is captured by reference and must outlive the button.
    button.onClick.AddListener([&manager] {
        if (manager.LeaderboardDialog != nullptr) manager.LeaderboardDialog->Show();
    });
    manager.HighScoresButton = &button.gameObject();
}

}  // namespace

void CloudDialogTemplates::Build(engine::Scene& scene, Game& game) {
    // The UI manager must already exist. A missing dialog root skips everything, including the HUD
    // button, which would have no dialog to open.
    UIManager& manager = *game.UIManager;
    if (manager.DialogRoot == nullptr) return;
    engine::ui::UIBuilder ui(scene);
    // The order matters: the name dialog is linked into the leaderboard built just before it.
    BuildLeaderboard(ui, *manager.DialogRoot, game);
    BuildSetName(ui, *manager.DialogRoot, game);
    BuildHighScoresButton(ui, game);
}

}  // namespace game
