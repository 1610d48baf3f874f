/*
 * Builds the object store's list, its tutorial arrows and the object info dialog, and connects
 * them to the managers that run them. StoreScene::Build first creates the row of store items and
 * gives its parts to the ObjectStoreManager. The arrows come next because they need the scroll
 * view that step stores. The purchase count button, which already exists in the UI, then gets its
 * listener, and the info dialog is built last and published on the UI manager with its texts still
 * empty.
 */
#include "game/scene/store_scene.h"

#include "engine/scene.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_builder.h"
#include "game/core/game.h"
#include "game/scene/list_parts.h"
#include "game/scene/object_store_list_item_template.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/tutorial_arrow_scene.h"
#include "game/scene/ui_palette.h"
#include "game/store/object_info_dialog.h"
#include "game/store/object_store_manager.h"
#include "game/tutorial/store_arrow_controller.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using palette::kInk;

// Builds the row and hands its parts to the store. Store items aren't created here: the store gets
// the content root to put them in and a function that makes one.
void BuildStoreList(engine::ui::UIBuilder& ui, RectTransform& pane, ObjectStoreManager& store) {
    const StoreRow list = BuildStoreRow(ui, pane, "StoreList");
    list.panel->transform().SetSiblingIndex(0);  // behind the buy-multiplier button

    store.TabName = BottomTabs::TabName::Objects;
    // StoreScene::Build tests this pointer afterwards and attaches the arrows only if it is set.
    store.ScrollRect = list.scroll;
    store.PurchaseListRoot = list.content;
    store.ItemTemplate = ObjectStoreListItemTemplate::Create;
}

// Picture and diameter at the top, name and income below, the description,
// and the unlock button of a first unlock at the bottom.
void BuildInfoDialog(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    RectTransform& dialogRect = ui.CreateStretched("ObjectInfoDialog", root);
    auto& background = dialogRect.gameObject().AddComponent<engine::ui::Image>();
    background.color = Color::Black().WithAlpha(0.7f);
    ObjectInfoDialog& dialog = dialogRect.gameObject().AddComponent<ObjectInfoDialog>();
    dialog.game = &game;

    // The panel is centred 40 units above the middle. Its children are placed from its own centre,
    // so its edges lie at 440 and 590, and the close button ends 12 units inside both.
    engine::ui::Image& panel = ui.CreateImage("Panel", dialogRect, SceneSprite("ui-panel"),
                                              Color::White(), {0, 40}, {880, 1180});
    engine::Transform& p = panel.transform();
    engine::ui::Button& close =
        ui.CreateButtonAs<UIButton>("CloseButton", p, "X", SceneSprite("ui-circle"),
                                    Color::FromBytes(120, 130, 170), {380, 530}, {96, 96}, 48);
    dialog.CloseButton = &close;

    // Glow and picture share one centre, and the glow is created first so that it draws behind.
    // The picture reaches to x 55 and the ring starts at 105, so the two stay 50 units apart.
    engine::ui::Image& glow =
        ui.CreateImage("Glow", p, SceneSprite("ui-glow"), Color::FromBytes(200, 215, 255),
                       {-110, 330}, {440, 440});
    glow.raycastTarget = false;
    dialog.ObjectImage =
        &ui.CreateImage("ObjectImage", p, nullptr, Color::White(), {-110, 330}, {330, 330});
    dialog.ObjectImage->preserveAspect = true;
    dialog.ObjectImage->raycastTarget = false;
    engine::ui::Image& ring =
        ui.CreateImage("DiameterRing", p, SceneSprite("ui-ring"), Color::FromBytes(110, 170, 255),
                       {250, 330}, {290, 290});
    ring.raycastTarget = false;
    // Caption and value are children of the ring, so their offsets count from its centre and they
    // move with it.
    dialog.DiameterCaptionText =
        &ui.CreateText("DiameterCaption", ring.transform(), "", 28, Color::FromBytes(110, 120, 160),
                       TextAnchor::MiddleCenter, {0, 58}, {220, 40});
    dialog.DiameterText = &ui.CreateText("DiameterText", ring.transform(), "", 32, kInk,
                                         TextAnchor::MiddleCenter, {0, -14}, {230, 100});
    dialog.DiameterText->fontStyle = platform::FontStyle::Bold;
    // Keeps the diameter on one line, even if it becomes wider than its 230 unit box.
    dialog.DiameterText->wrap = false;

    dialog.TitleText =
        &ui.CreateText("TitleText", p, "", 64, kInk, TextAnchor::MiddleCenter, {0, 100}, {800, 90});
    dialog.TitleText->fontStyle = platform::FontStyle::Bold;
    // A long name may shrink from 64 down to 36 before it outgrows its 800 units.
    dialog.TitleText->resizeTextForBestFit = true;
    dialog.TitleText->resizeTextMinSize = 36;
    // The income row: symbol, amount and caption, centred together.
    RectTransform& income = ui.CreateRect("Income", p, {0, 20}, {800, 70});
    auto& row = income.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 12;
    row.childAlignment = TextAnchor::MiddleCenter;
    // The row sets each child's width to what the child prefers, so the 10 given to the two texts
    // below is a mere starting value. With expansion off, the free space stays outside the group
    // and the three parts remain centred together.
    row.childControlWidth = true;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    engine::ui::Image& energy = ui.CreateImage("EnergyIcon", income, SceneSprite("icon-energy"),
                                               Color::White(), {}, {60, 60});
    energy.raycastTarget = false;
    // Because the row controls widths, the icon has to state its 60 units here; the size passed at
    // creation isn't enough.
    energy.gameObject().AddComponent<engine::ui::LayoutElement>().preferredWidthValue = 60;
    dialog.IncomeText = &ui.CreateText("IncomeText", income, "", 48, Color::FromBytes(230, 140, 20),
                                       TextAnchor::MiddleLeft, {}, {10, 70});
    dialog.IncomeText->fontStyle = platform::FontStyle::Bold;
    // Without wrapping, the preferred width is that of the whole line, which is the width the row
    // needs. The same holds for the caption.
    dialog.IncomeText->wrap = false;
    dialog.IncomeCaptionText =
        &ui.CreateText("IncomeCaption", income, "", 36, Color::FromBytes(110, 120, 160),
                       TextAnchor::MiddleLeft, {}, {10, 70});
    dialog.IncomeCaptionText->wrap = false;

    RectTransform& description =
        ui.CreateRect("DescriptionArea", p, {0, -30}, {760, ObjectInfoDialog::kDescriptionHeight});
    // The pivot is at the top edge, so the area starts at y -30, 15 units below the income row,
    // and a change of height moves its lower edge alone.
    description.SetPivot({0.5f, 1});
    dialog.DescriptionArea = &description;
    dialog.DescriptionText = &ui.CreateText("DescriptionText", description, "", 40, kInk,
                                            TextAnchor::UpperCenter, {}, {});
    RectTransform& text = RectOf(*dialog.DescriptionText);
    // The text is stretched over the area with no size difference, so it follows when the dialog
    // resizes DescriptionArea.
    text.SetAnchors({0, 0}, {1, 1});
    text.SetSizeDelta({0, 0});

    engine::ui::Button& unlock =
        ui.CreateButtonAs<UIButton>("UnlockButton", p, "", SceneSprite("ui-button"),
                                    Color::FromBytes(70, 200, 110), {0, -440}, {420, 120}, 52);
    ui.CreateImage("EnergyIcon", unlock.transform(), SceneSprite("icon-energy"), Color::White(),
                   {-110, 4}, {70, 70})
        .raycastTarget = false;
    dialog.UnlockButton = &unlock;
    // The label is the child named "Label" that the builder makes with the button. It is found by
    // that name and used unchecked, so the name must match the builder's.
    dialog.UnlockButtonText =
        unlock.transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
    // Shifted 30 units to the right to make room for the icon, which spans -145 to -75.
    RectOf(*dialog.UnlockButtonText).SetAnchoredPosition({30, 0});
    game.UIManager->ObjectInfoDialog = &dialog;
}

}  // namespace

// The UI manager, the object store manager and ObjectStoreUI must exist before this call, since
// they are used without a check. The scroll view, tutorial manager and purchase count button may
// be absent, and their steps are then skipped.
void StoreScene::Build(engine::Scene& scene, Game& game) {
    UIManager& manager = *game.UIManager;
    ObjectStoreManager& store = *game.ObjectStoreManager;
    engine::ui::UIBuilder ui(scene);
    BuildStoreList(ui, *manager.ObjectStoreUI, store);
    if (store.ScrollRect != nullptr) {
        StoreArrowController& arrows =
            BuildStoreArrows(*manager.ObjectStoreUI, *store.ScrollRect, game);
        manager.StoreArrowController = &arrows;
        // The tutorial's layouts show and hide them.
        if (game.TutorialManager != nullptr)
            game.TutorialManager->StoreArrowObjects.push_back(&arrows.gameObject());
    }
    // The button is made elsewhere and may lack a Button component, so both are checked. The
    // listener refers to the store, which must outlive the button.
    if (manager.PurchaseCountButton != nullptr)
        if (auto* button = manager.PurchaseCountButton->GetComponent<engine::ui::Button>())
            button->onClick.AddListener([&store] { store.OnPurchaseCountToggled(); });
    // Without a dialog root the info dialog goes straight onto the canvas, so at least one of the
    // two must be set.
    BuildInfoDialog(ui, manager.DialogRoot != nullptr ? *manager.DialogRoot : *manager.UICanvasRoot,
                    game);
}

}  // namespace game
