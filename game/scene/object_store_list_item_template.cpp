/*
 * Builds a store card as a fixed slot with a movable card inside it, and fills an
 * ObjectStoreListItem on the slot with pointers to the parts. The item also receives the colours
 * and sprites for its states, so its own code can restyle the card without looking anything up.
 * Input runs the other way: the picture and the main button call back into the item. Positions are
 * measured from the centre of the part's parent.
 */
#include "game/scene/object_store_list_item_template.h"

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/accessibility/palette_roles.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/ui_palette.h"
#include "game/store/object_store_list_item.h"
#include "game/ui/ui_on_pointer_down.h"
#include "game/ui/ui_on_pointer_up.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::TextAnchor;
using palette::kInk;

engine::ui::Text& Label(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                        float size, Color color, TextAnchor align, Vec2 position, Vec2 box) {
    engine::ui::Text& text = ui.CreateText(name, parent, "", size, color, align, position, box);
    text.fontStyle = platform::FontStyle::Bold;
    return text;
}

}  // namespace

ObjectStoreListItem& ObjectStoreListItemTemplate::Create(engine::Transform& parent) {
    engine::Scene& scene = parent.gameObject().scene();
    engine::ui::UIBuilder ui(scene);
    // The item lives on the slot, not on the card, so moving the card leaves the slot's place in
    // the row alone.
    engine::ui::RectTransform& root = ui.CreateRect("StoreSlot", parent, {}, kSize);
    ObjectStoreListItem& item = root.gameObject().AddComponent<ObjectStoreListItem>();

    engine::ui::Image& container =
        ui.CreateImage("StoreItem", root, SceneSprite("ui-card"), Color::White(), {}, kSize);
    container.raycastTarget = false;
    engine::Transform& card = container.transform();
    item.Container = container.rectTransform();
    item.ContainerImage = &container;

    // The flash behind the picture, then the picture as a button.
    engine::ui::Image& flash = ui.CreateImage("Flash", card, SceneSprite("ui-glow"),
                                              Color::FromBytes(255, 250, 220), {0, 45}, {170, 170});
    flash.raycastTarget = false;
    // Starts switched off; showing it means activating its object, not just changing the image's
    // colour.
    flash.gameObject().SetActive(false);
    item.FlashEffectImage = &flash;
    // This fully clear image is the touch area, 180 x 170, larger than the 150 x 150 picture in
    // it. The picture ignores the pointer so that presses land here.
    engine::ui::Image& iconArea =
        ui.CreateImage("IconButton", card, nullptr, Color::Clear(), {0, 45}, {180, 170});
    engine::ui::Image& icon =
        ui.CreateImage("ObjectIcon", iconArea.transform(), nullptr, Color::White(), {}, {150, 150});
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    engine::ui::Button& iconButton = iconArea.gameObject().AddComponent<engine::ui::Button>();
    // The button's state tint goes to the visible picture; on the clear area it would not show.
    iconButton.targetGraphic = &icon;
    // The capture refers to the component itself, not to a local of this function, so it stays
    // valid after the return. The button sits below the item's own object and goes away with it.
    iconButton.onClick.AddListener([&item] { item.OnClickMoreInfo(); });
    item.IconButton = &iconButton;
    item.ObjectIcon = &icon;

    // The count badge (upper left) and the multi-buy badge (upper right).
    engine::ui::RectTransform& count = ui.CreateRect("Count", card, {-52, 148}, {130, 40});
    item.TotalCountText = &Label(ui, count, "TotalCountText", 30, Color::FromBytes(90, 96, 130),
                                 TextAnchor::MiddleLeft, {}, {130, 40});
    // The text box ends at x 13 and the multi-buy badge begins at 38, which leaves 25 units for
    // the overrun.
    item.TotalCountText->wrap =
        false;  // "Charged!" on one line, running into the free space on the right
    // Text and badge are reached through separate pointers: the text to change the number, the
    // root to show or hide the whole badge.
    item.TotalCountRoot = &count.gameObject();
    engine::ui::Image& multi = ui.CreateImage("PurchaseCount", card, SceneSprite("ui-button"),
                                              Color::FromBytes(255, 120, 60), {78, 148}, {80, 44});
    multi.raycastTarget = false;
    item.PurchaseCountText = &Label(ui, multi.transform(), "PurchaseCountText", 28, Color::White(),
                                    TextAnchor::MiddleCenter, {}, {80, 44});
    item.PurchaseCountRoot = &multi.gameObject();

    // A locked kind: the lock on the picture's corner, the gem bonus opposite.
    engine::ui::Image& lock =
        ui.CreateImage("Lock", card, SceneSprite("ui-lock"), Color::White(), {78, 112}, {64, 64});
    lock.raycastTarget = false;
    item.LockIcon = &lock;
    // Covers nearly the same corner as the count badge (x -117 to -7 against -117 to 13), so the
    // two can't be read if both are shown.
    engine::ui::RectTransform& bonus = ui.CreateRect("GemBonus", card, {-62, 140}, {110, 50});
    ui.CreateImage("Gem", bonus, SceneSprite("icon-gem"), Color::White(), {-30, 0}, {46, 46})
        .raycastTarget = false;
    item.GemBonusText = &Label(ui, bonus, "GemBonusText", 32, Color::FromBytes(205, 60, 200),
                               TextAnchor::MiddleLeft, {26, 0}, {64, 50});
    item.GemBonusRoot = &bonus.gameObject();

    // The box spans y -90 to -24 and the button's top is at -95, so a taller title box would soon
    // reach the button.
    item.TitleText =
        &Label(ui, card, "TitleText", 32, kInk, TextAnchor::MiddleCenter, {0, -57}, {236, 66});
    item.TitleText->lineSpacing = 0.9f;
    // Long names and "Unlock ...!" shrink rather than break a word or run
    // under the button.
    item.TitleText->resizeTextForBestFit = true;
    // The floor for shrinking from 32; a name that doesn't fit at 18 gets no smaller.
    item.TitleText->resizeTextMinSize = 18;

    // The main button: Energy symbol and price, or the action of the state.
    engine::ui::Button& button =
        ui.CreateButton("PurchaseButton", card, "", SceneSprite("ui-button"),
                        Color::FromBytes(255, 175, 50), {0, -134}, {226, 78}, 40);
    item.PurchaseButton = &button;
    item.ButtonImage = button.gameObject().GetComponent<engine::ui::Image>();
    // Relies on CreateButton naming its text child "Label"; a different name there has to be
    // matched here.
    item.ButtonText =
        button.transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
    item.ButtonText->wrap = false;
    // A child of the button, so it moves and hides with it. It covers x -102 to -54, and a centred
    // price has to stay clear of that.
    engine::ui::Image& energy =
        ui.CreateImage("EnergyIcon", button.transform(), SceneSprite("icon-energy"), Color::White(),
                       {-78, 3}, {48, 48});
    energy.raycastTarget = false;
    item.EnergyIcon = &energy;
    // A completed click and the start and end of a press reach the item separately. The click is
    // added as a listener, while each pointer component holds one Action, so assigning it again
    // replaces this one.
    button.onClick.AddListener([&item] { item.OnClick(); });
    button.gameObject().AddComponent<UIOnPointerDown>().Action = [&item] { item.OnPointerDown(); };
    button.gameObject().AddComponent<UIOnPointerUp>().Action = [&item] { item.OnPointerUp(); };

    item.NormalTitleColor = kInk;
    item.LockedItemTitleColor = Color::FromBytes(95, 100, 130);
    item.LockedItemTitleColorUnlockable = Color::FromBytes(30, 150, 80);
    item.DiscountedButtonTextColor = Color::FromBytes(210, 255, 130);
    item.NormalButtonTextColor = Color::White();
    item.NormalEnergyIconColor = Color::White();
    item.LockedButtonTextColor = Color::FromBytes(235, 235, 240);
    item.LockedEnergyIconColor = Color::FromBytes(235, 235, 240);
    item.NormalContainerColor = Color::White();
    item.LockedContainerColor = Color::FromBytes(190, 195, 215);
    // Repeats the colour the button was created with above; change both together, or a new card
    // differs from one reset to normal.
    item.NormalButtonColor = Color::FromBytes(255, 175, 50);
    item.NewObjectButtonColor = Color::FromBytes(70, 200, 110);
    item.ChargingButtonColor = Color::FromBytes(120, 130, 200);
    // The two button states share one sprite, as the two container states do below, so colour
    // alone sets them apart. Separate fields let a state get its own sprite without touching the
    // item.
    item.NormalButtonSprite = SceneSprite("ui-button");
    item.NewObjectButtonSprite = SceneSprite("ui-button");
    item.NormalContainerSprite = SceneSprite("ui-card");
    item.LockedContainerSprite = SceneSprite("ui-card");
    // Cards made after a colour-vision choice take its colours as they show.
    item.gameObject().AddComponent<PaletteRoles>();
    // The card comes back without a picture, name or price; those must be set on the item before
    // it is shown.
    return item;
}

}  // namespace game
