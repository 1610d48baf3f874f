/*
 * Builds the options, help, tooltip, update and quit dialogs in code and hangs them under the UI
 * manager's dialog root. A builder makes a shell first, fills its panel with texts and buttons,
 * stores pointers to the parts in the dialog's fields, and then stores the dialog in the UI
 * manager. Some buttons get their click handler here; others are only handed to the dialog through
 * a field. Handlers keep pointers to dialogs and managers, so those objects must live as long as
 * the buttons do. The game's UI, options and configuration managers must be in place before Build
 * runs.
 */
#include "game/scene/dialog_templates.h"

#include <functional>
#include <string>

#include "engine/scene.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/config/config_manager.h"
#include "game/core/game.h"
#include "game/economy/income_graph_manager.h"
#include "game/scene/accessibility_scene.h"
#include "game/scene/dialog_parts.h"
#include "game/scene/hud_parts.h"
#include "game/scene/income_graph_template.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/statistics_scene.h"
#include "game/scene/ui_palette.h"
#include "game/ui/force_upgrade_dialog.h"
#include "game/ui/help_dialog.h"
#include "game/ui/options_dialog.h"
#include "game/ui/options_manager.h"
#include "game/ui/quit_dialog.h"
#include "game/ui/tooltip_dialog.h"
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
using palette::kGrey;
using palette::kInk;
using palette::kMuted;
using palette::kOrange;
using palette::kRed;

// What BuildShell hands back beside the dialog itself. Both pointers are null until that call
// fills them, so a builder may read them only afterwards.
struct Shell {
    RectTransform* dialog = nullptr;
    engine::Transform* panel = nullptr;
};

// The dark background that takes every touch, and the panel (its first
// child, which pops in).
template <class D>
D& BuildShell(engine::ui::UIBuilder& ui, RectTransform& root, const char* name, Vec2 panelSize,
              Game& game, Shell& shell) {
    // The panel comes back through the out pointer, while the rect is taken from the object that
    // carries the dialog component. A component added to `shell.dialog` therefore covers the whole
    // background, not just the panel.
    D& dialog = BuildDialogShell<D>(ui, root, name, panelSize, Color::White(), game, &shell.panel);
    shell.dialog = &RectOf(dialog);
    return dialog;
}

// Adds a click listener only when one is given, because calling an empty std::function throws.
// Callers that pass nullptr store the button in a dialog field instead.
UIButton& Button(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                 const std::string& label, Color color, Vec2 position, Vec2 size,
                 std::function<void()> onClick, float fontSize = 44) {
    auto& button = ui.CreateButtonAs<UIButton>(name, parent, label, SceneSprite("ui-button"), color,
                                               position, size, fontSize);
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return button;
}

engine::ui::Text& Title(engine::ui::UIBuilder& ui, engine::Transform& panel, const char* text,
                        float y, float width) {
    engine::ui::Text& title = ui.CreateText("Title", panel, text, 64, kInk,
                                            TextAnchor::MiddleCenter, {0, y}, {width, 90});
    title.fontStyle = platform::FontStyle::Bold;
    title.raycastTarget = false;
    return title;
}

// Makes an empty text that wraps inside `box`. The caller, or the dialog through the pointer it is
// given, fills in the words later.
engine::ui::Text& Body(engine::ui::UIBuilder& ui, engine::Transform& panel, const char* name,
                       float size, Vec2 position, Vec2 box, TextAnchor align) {
    engine::ui::Text& text = ui.CreateText(name, panel, "", size, kInk, align, position, box);
    text.wrap = true;
    text.raycastTarget = false;
    return text;
}

// The options' panel stacks its rows and grows with them: the skip button
// and the developer tools come and go.
void BuildOptions(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    // The height of 1000 is only a starting value, as the size fitter below sets the panel's
    // height from its rows. The close button is anchored again for the same reason.
    const Vec2 size{880, 1000};
    Shell shell;
    auto& dialog = BuildShell<OptionsDialog>(ui, root, "OptionsDialog", size, game, shell);
    engine::Transform& p = *shell.panel;
    auto& column = p.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    column.padding = {0, 0, 40, 36};
    column.spacing = 28;
    // Rows are centred and forced expansion is off both ways, so spare room is not shared out
    // among them and a 640 wide button may sit above an 800 wide row.
    column.childAlignment = TextAnchor::UpperCenter;
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    auto& fit = p.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    fit.verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    UIButton& close = DialogCloseButton(ui, p, size);
    // Without this the close button would count as a row of the column and push the title down.
    close.gameObject().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
    RectTransform& closeRect = RectOf(close);
    // Anchored to the panel's top right corner, 70 in and 70 down, so that it stays there when the
    // panel's height changes. An offset from the centre would drift.
    closeRect.SetAnchors({1, 1}, {1, 1});
    closeRect.SetAnchoredPosition({-70, -70});
    dialog.CloseButton = &close;
    Title(ui, p, "Options", 0, 600);
    // The handlers below copy plain pointers, since the locals of this function are gone by the
    // time a button is tapped.
    OptionsDialog* d = &dialog;
    // Read once and copied into the handlers, so the options manager must be set before the
    // dialogs are built; a later replacement would not be noticed.
    OptionsManager* options = game.OptionsManager;
    const Vec2 wide{640, 120};
    // Two buttons a row, so that the panel with the developer tools still
    // fits a phone's screen.
    const Vec2 half{380, 120};
    // Rows get no position because the column places them in the order they are made. Two 380 wide
    // buttons at -200 and 200 cover -390 to -10 and 10 to 390, which leaves a gap of 20 between
    // them inside the 800.
    auto buttonRow = [&ui, &p](const char* name) -> RectTransform& {
        return ui.CreateRect(name, p, {}, {800, 120});
    };
    RectTransform& settingsRow = buttonRow("SettingsRow");
    auto& sound = Button(ui, settingsRow, "SoundButton", "", kBlue, {-200, 0}, half,
                         [d] { d->ToggleSound(); });
    // "Label" must match the name of the text child that the UI builder gives a button, as the
    // result of Find is used directly. The label starts empty and is reached through this field.
    dialog.SoundText =
        sound.transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
    auto& haptics = Button(ui, settingsRow, "HapticsButton", "", kBlue, {200, 0}, half,
                           [d] { d->ToggleHaptics(); });
    dialog.HapticsText =
        haptics.transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
    RectTransform& helpRow = buttonRow("HelpRow");
    Button(ui, helpRow, "HelpButton", "Help", kGreen, {-200, 0}, half,
           [d] { d->ShowHelpDialog(); });
    Button(ui, helpRow, "SupportButton", "Contact support", kGreen, {200, 0}, half,
           [d] { d->ContactSupport(); });
    RectTransform& moreRow = buttonRow("MoreRow");
    Button(ui, moreRow, "StatisticsButton", "Statistics", kBlue, {-200, 0}, half,
           [d] { d->ShowStatisticsDialog(); });
    Button(ui, moreRow, "AccessibilityButton", "Accessibility", kGreen, {200, 0}, half,
           [d] { d->ShowAccessibilityDialog(); });
    // The dialog keeps the game object rather than the button, so that switching it off takes the
    // whole row out of the column.
    dialog.SkipTutorialButton = &Button(ui, p, "SkipTutorialButton", "Skip the tutorial", kOrange,
                                        {0, -160}, wide, [options] { options->SkipTutorial(); })
                                     .gameObject();
    // The graph is optional: with no graph manager there is no row for it, and the rows below move
    // up.
    if (IncomeGraphManager* graph = game.IncomeGraphManager)
        graph->GraphArea =
            IncomeGraphTemplate::Build(ui, p, {}, IncomeGraphTemplate::kSize, graph->Graph);

    // The developer tools: small buttons in rows of three.
    RectTransform& cheats = ui.CreateRect("CheatRoot", p, {}, {800, 300});
    // The caption and the tool buttons hang under this one object, so a single switch shows or
    // hides them together.
    dialog.CheatRoot = &cheats.gameObject();
    engine::ui::Text& caption = ui.CreateText("Caption", cheats, "Developer", 30, kMuted,
                                              TextAnchor::MiddleCenter, {0, 150}, {600, 40});
    caption.raycastTarget = false;
    // Each button's object name is one word, so a script can tap it.
    struct Tool {
        const char* name;
        const char* label;
        // A pointer to a member function: an action in the table must take no arguments and return
        // nothing.
        void (OptionsManager::*action)();
    };
    const Tool tools[] = {
        {"LevelUpButton", "Level +1", &OptionsManager::LevelUp},
        {"LevelDownButton", "Level -1", &OptionsManager::LevelDown},
        {"LevelMaxButton", "Level max", &OptionsManager::LevelMax},
        {"DoubleEnergyButton", "Energy x2", &OptionsManager::DoubleEnergy},
        {"GiveMergeCoinsButton", "+100 coins", &OptionsManager::GiveMergeCoins},
        {"GiveGemsButton", "+100 gems", &OptionsManager::GiveGems},
        {"TimeSkipButton", "Skip 1 h", &OptionsManager::TimeSkip},
    };
    int i = 0;
    for (const Tool& tool : tools) {
        // Column and row come from the index: i = 4 gives column 1 and row 1, so x = 0 and y = 10.
        // Steps of 260 and 80 leave gaps of 20 and 12 between buttons of 240 by 68. A fourth row
        // would be centred at -150, on the lower edge of the 300 high root.
        const float x = -260 + 260 * static_cast<float>(i % 3);
        const int row = i / 3;
        const float y = 90 - 80 * static_cast<float>(row);
        // Copied out of the table because `tools` is a local array; a handler that kept a
        // reference to `tool` would outlive it.
        auto action = tool.action;
        Button(
            ui, cheats, tool.name, tool.label, kGrey, {x, y}, {240, 68},
            [options, action] { (options->*action)(); }, 30);
        ++i;
    }

    dialog.VersionText = &Body(ui, p, "VersionText", 28, {}, {800, 50}, TextAnchor::MiddleCenter);
    dialog.VersionText->color = kMuted;
    game.UIManager->OptionsDialog = &dialog;
}

void BuildHelp(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    const Vec2 size{880, 1240};
    Shell shell;
    auto& dialog = BuildShell<HelpDialog>(ui, root, "HelpDialog", size, game, shell);
    engine::Transform& p = *shell.panel;
    dialog.CloseButton = &DialogCloseButton(ui, p, size);
    Title(ui, p, "How to play", 520, 600);
    // Centred at -60 and 1000 high, the text runs from 440 down to -560. That keeps it below the
    // title, which ends at 475, and inside the panel, which ends at -620.
    dialog.HelpText = &Body(ui, p, "HelpText", 40, {0, -60}, {760, 1000}, TextAnchor::UpperLeft);
    game.UIManager->HelpDialog = &dialog;
}

void BuildTooltip(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    const Vec2 size{820, 420};
    Shell shell;
    auto& dialog = BuildShell<TooltipDialog>(ui, root, "TooltipDialog", size, game, shell);
    engine::Transform& p = *shell.panel;
    dialog.DescriptionText =
        &Body(ui, p, "DescriptionText", 44, {0, 30}, {720, 260}, TextAnchor::MiddleCenter);
    // A tooltip is read and put away: a tap anywhere closes it.
    auto& anywhere = shell.dialog->gameObject().AddComponent<UIButton>();
    // Press feedback is off because this button sits on the dialog's root, where a scale effect
    // would act on the whole dialog.
    anywhere.UseScaleEffect = false;
    anywhere.transition = engine::ui::Selectable::Transition::None;
    dialog.CloseButton = &anywhere;
    engine::ui::Text& hint = ui.CreateText("Hint", p, "Tap to close", 30, kMuted,
                                           TextAnchor::MiddleCenter, {0, -160}, {600, 50});
    hint.raycastTarget = false;
    game.UIManager->TooltipDialog = &dialog;
}

// The panel gets no close button, so the update button is the only control built here.
void BuildForceUpgrade(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    const Vec2 size{860, 700};
    Shell shell;
    auto& dialog =
        BuildShell<ForceUpgradeDialog>(ui, root, "ForceUpgradeDialog", size, game, shell);
    engine::Transform& p = *shell.panel;
    Title(ui, p, "Update needed", 230, 700);
    dialog.MessageText =
        &Body(ui, p, "MessageText", 42, {0, 40}, {740, 260}, TextAnchor::MiddleCenter);
    dialog.UpgradeButton =
        &Button(ui, p, "UpgradeButton", "Update", kGreen, {0, -220}, {480, 120}, nullptr);
    game.UIManager->ForceUpgradeDialog = &dialog;
    // A configuration that asks for a newer app stops the game behind this
    // dialog, at once or at the next start with the stored text.
    game.ConfigManager->onUpgradeRequired = [&dialog](const std::string& message,
                                                      const std::string& url) {
        dialog.Show(message, url);
    };
}

void BuildQuit(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    const Vec2 size{820, 480};
    Shell shell;
    auto& dialog = BuildShell<QuitDialog>(ui, root, "QuitDialog", size, game, shell);
    engine::Transform& p = *shell.panel;
    Title(ui, p, "Quit Mergeverse?", 120, 700);
    engine::ui::Text& saved =
        Body(ui, p, "Saved", 36, {0, 30}, {700, 60}, TextAnchor::MiddleCenter);
    saved.text = "Your universe is saved.";
    saved.color = kMuted;
    // Both buttons are 330 wide, at -190 and 190, which leaves 50 between them so that a tap meant
    // for one does not land on the other.
    dialog.StayButton =
        &Button(ui, p, "StayButton", "Play on", kGreen, {-190, -120}, {330, 120}, nullptr);
    dialog.QuitButton =
        &Button(ui, p, "QuitButton", "Quit", kRed, {190, -120}, {330, 120}, nullptr);
    game.UIManager->QuitDialog = &dialog;
}

// The round button under the counters on the right that opens the options:
// three bars, the usual sign for a menu.
void BuildOptionsButton(engine::ui::UIBuilder& ui, Game& game) {
    UIManager& manager = *game.UIManager;
    // With no top HUD there is no parent for the button, so none is made and `OptionsButton` is
    // left as it was.
    if (manager.ResourcesHudUI == nullptr) return;
    UIButton& button = HudCornerButton(ui, *manager.ResourcesHudUI, "OptionsButton", {-24, -130});
    // The bars sit at -14, 0 and 14 and are 7 high, so the gaps are as wide as the bars. They
    // ignore touches, which leaves the tap to the button below.
    for (int i = -1; i <= 1; ++i)
        ui.CreateImage("Bar", button.transform(), SceneSprite("ui-bar"), Color::White(),
                       {0, 14.0f * static_cast<float>(i)}, {44, 7})
            .raycastTarget = false;
    // The dialog is looked up at the tap, not when the button is made, so this handler does not
    // depend on the order of the builders.
    button.onClick.AddListener([&manager] {
        if (manager.OptionsDialog != nullptr) manager.OptionsDialog->Show();
    });
    manager.OptionsButton = &button.gameObject();
}

}  // namespace

// Does nothing without a dialog root. Nothing here checks for an earlier build, so call it once
// for a scene: a second call would build the dialogs again and point the manager at the new ones.
void DialogTemplates::Build(engine::Scene& scene, Game& game) {
    UIManager& manager = *game.UIManager;
    if (manager.DialogRoot == nullptr) return;
    engine::ui::UIBuilder ui(scene);
    RectTransform& root = *manager.DialogRoot;
    BuildOptions(ui, root, game);
    BuildHelp(ui, root, game);
    StatisticsScene::Build(ui, root, game);
    BuildTooltip(ui, root, game);
    BuildForceUpgrade(ui, root, game);
    BuildQuit(ui, root, game);
    AccessibilityScene::Build(scene, game);
    BuildOptionsButton(ui, game);
}

}  // namespace game
