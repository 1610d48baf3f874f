/*
 * Builds the accessibility dialog as one vertical column of captions and button rows and connects
 * each button to a dialog method. The buttons' images and labels are handed to the dialog, which
 * can then recolour the choices and rewrite the toggle texts. Rows carry their own heights through
 * layout elements, and a fitter sizes the panel to their sum, so the order of creation here is the
 * order from top to bottom. The finished dialog is registered with the UI manager at the end.
 */
#include "game/scene/accessibility_scene.h"

#include <functional>
#include <string>

#include "engine/scene.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/core/game.h"
#include "game/scene/dialog_parts.h"
#include "game/scene/ui_palette.h"
#include "game/ui/accessibility_dialog.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

constexpr float kPanelWidth = 900;
constexpr float kRowHeight = 104;
constexpr float kButtonFont = 42;

// A column row of its own height (the column sizes its rows' heights).
RectTransform& Row(engine::ui::UIBuilder& ui, engine::Transform& panel, const char* name,
                   float height) {
    // Rows are 820 wide, which leaves 40 on either side of the 900 panel.
    RectTransform& row = ui.CreateRect(name, panel, {}, {kPanelWidth - 80, height});
    auto& size = row.gameObject().AddComponent<engine::ui::LayoutElement>();
    // Minimum and preferred height are equal, so the column neither squeezes nor stretches the
    // row.
    size.minHeightValue = height;
    size.preferredHeightValue = height;
    return row;
}

UIButton& Choice(engine::ui::UIBuilder& ui, engine::Transform& parent, const std::string& name,
                 const std::string& label, Vec2 at, Vec2 size, std::function<void()> onClick) {
    auto& button = ui.CreateButtonAs<UIButton>(name, parent, label, SceneSprite("ui-button"),
                                               palette::kGrey, at, size, kButtonFont);
    button.onClick.AddListener(std::move(onClick));
    return button;
}

// Relies on the builder naming a button's text child "Label". Neither the lookup nor the component
// is checked for null, so renaming that child would break this.
engine::ui::Text& LabelOf(UIButton& button) {
    return *button.transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
}

// Clear of the close button in the corner, whatever the text size.
engine::ui::Text& Caption(engine::ui::UIBuilder& ui, engine::Transform& panel, const char* name,
                          const char* text, float size, engine::Color color, bool bold) {
    // The box is 620 wide, and its height is 1.3 times the font size: the 64 point title gets
    // 83.2.
    return DialogText(ui, panel, name, text, size, color, {}, {kPanelWidth - 280, size * 1.3f},
                      bold);
}

}  // namespace

void AccessibilityScene::Build(engine::Scene& scene, Game& game) {
    // The UI manager must exist by now; its dialog root is the part that may be null.
    UIManager& manager = *game.UIManager;
    if (manager.DialogRoot == nullptr) return;
    engine::ui::UIBuilder ui(scene);
    engine::Transform* panelTransform = nullptr;
    // The shell builder hands back the panel through the last argument; the contents go under that
    // panel, not under the dialog's own object.
    auto& dialog = BuildDialogShell<AccessibilityDialog>(
        ui, *manager.DialogRoot, "AccessibilityDialog", {kPanelWidth, 1200}, engine::Color::White(),
        game, &panelTransform);
    engine::Transform& p = *panelTransform;
    // A column that grows with its texts: at a larger text size the
    // captions take more room and the panel follows.
    auto& column = p.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    column.padding = {0, 0, 44, 44};
    column.spacing = 22;
    column.childAlignment = TextAnchor::UpperCenter;
    // The column takes heights from the children's layout values. With forced expansion off, spare
    // room is not shared out among the rows.
    column.childControlHeight = true;
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    auto& fit = p.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    fit.verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;

    UIButton& close = DialogCloseButton(ui, p, {kPanelWidth, 1200});
    // Without this the column would treat the close button as one more row and move it out of the
    // corner.
    close.gameObject().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
    RectTransform& closeRect = RectOf(close);
    // Anchored to the top right corner because the panel's height changes with its texts; the
    // button then sits 70 in and 70 down whatever that height is.
    closeRect.SetAnchors({1, 1}, {1, 1});
    closeRect.SetAnchoredPosition({-70, -70});
    dialog.CloseButton = &close;
    dialog.ChosenColor = palette::kOrange;
    dialog.UnchosenColor = palette::kGrey;

    Caption(ui, p, "Title", "Accessibility", 64, palette::kInk, true);
    // The listeners run long after Build has returned, so they capture this pointer by value
    // rather than a local reference.
    AccessibilityDialog* d = &dialog;

    // Colours: the four palettes, two by two.
    Caption(ui, p, "ColoursCaption", "Colours", 38, palette::kMuted, false);
    // The order must match the values of ColourVisionMode, since the index is cast straight to
    // that type.
    const char* modes[] = {"Normal", "Protanopia", "Deuteranopia", "Tritanopia"};
    for (int row = 0; row < 2; ++row) {
        RectTransform& r = Row(ui, p, row == 0 ? "ColoursRow1" : "ColoursRow2", kRowHeight);
        for (int column2 = 0; column2 < 2; ++column2) {
            // Counts along the rows: row 1, column 0 gives 2, which is Deuteranopia. The same
            // index picks the dialog's button slot.
            const int i = row * 2 + column2;
            const auto mode = static_cast<ColourVisionMode>(i);
            // Centres at -200 and 200 with a width of 380 leave a gap of 20 between the two
            // buttons.
            UIButton& b = Choice(ui, r, std::string("ColourVision") + modes[i] + "Button", modes[i],
                                 {column2 == 0 ? -200.0f : 200.0f, 0}, {380, kRowHeight},
                                 [d, mode] { d->SetColourVision(mode); });
            dialog.ColourVisionButtons[static_cast<size_t>(i)] =
                b.gameObject().GetComponent<engine::ui::Image>();
        }
    }
    // Makes a full row with one wide button and returns its text. The label starts empty because
    // the wording depends on the setting's state, which the dialog writes through the returned
    // pointer.
    auto toggle = [&](const char* name, std::function<void()> onClick) -> engine::ui::Text* {
        RectTransform& r = Row(ui, p, name, kRowHeight + 8);
        UIButton& b = ui.CreateButtonAs<UIButton>(std::string(name) + "Button", r, "",
                                                  SceneSprite("ui-button"), palette::kBlue, {},
                                                  {720, kRowHeight + 8}, kButtonFont);
        b.onClick.AddListener(std::move(onClick));
        return &LabelOf(b);
    };
    dialog.KindNumbersText = toggle("KindNumbers", [d] { d->ToggleKindNumbers(); });
    dialog.ReducedMotionText = toggle("ReducedMotion", [d] { d->ToggleReducedMotion(); });

    // Text size: three steps.
    Caption(ui, p, "TextSizeCaption", "Text size", 38, palette::kMuted, false);
    RectTransform& sizes = Row(ui, p, "TextSizeRow", kRowHeight);
    for (size_t i = 0; i < AccessibilityDialog::kTextScales.size(); ++i) {
        const int32_t percent = AccessibilityDialog::kTextScales[i];
        // Centres lie 260 apart at -260, 0 and 260, so buttons 240 wide leave gaps of 20. A fourth
        // scale would land at 520, outside the row.
        UIButton& b =
            Choice(ui, sizes, "TextSize" + std::to_string(percent) + "Button",
                   std::to_string(percent) + " %", {-260.0f + 260.0f * static_cast<float>(i), 0},
                   {240, kRowHeight}, [d, percent] { d->SetTextScalePercent(percent); });
        dialog.TextScaleButtons[i] = b.gameObject().GetComponent<engine::ui::Image>();
    }
    dialog.HighContrastText = toggle("HighContrast", [d] { d->ToggleHighContrastHud(); });
    manager.AccessibilityDialog = &dialog;
}

}  // namespace game
