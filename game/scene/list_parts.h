#pragma once
// The scrolling lists the screens share: the row of cards every bottom-tab
// store shows (objects, powers, gizmos), so the three panes keep one panel,
// one scroll and one row; and the column of rows in the dialogs' lists.

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/scene/scene_sprites.h"

namespace game {

/// What BuildStoreRow makes: the panel, the scroll view on it, and the
/// content the cards go into.
struct StoreRow {
    engine::ui::Image* panel = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;
};

/// Fills `pane` with a dark panel and on it the scroll view `listName`, whose
/// content lays its cards out in a row and grows with them. Vertically the row
/// only stretches: pulled down far enough it puts the store away, short of
/// that it springs back.
inline StoreRow BuildStoreRow(engine::ui::UIBuilder& ui, engine::ui::RectTransform& pane,
                              const char* listName) {
    using engine::ui::RectOf;
    using engine::ui::RectTransform;
    engine::ui::Image& panel = ui.CreateImage("Panel", pane, SceneSprite("ui-panel"),
                                              engine::Color::FromBytes(20, 24, 48, 230), {}, {});
    RectTransform& panelRect = RectOf(panel);
    panelRect.SetAnchors({0, 0}, {1, 1});
    panelRect.SetOffsetMin({10, 10});
    panelRect.SetOffsetMax({-10, -6});

    engine::ui::ScrollRect& scroll = ui.CreateScrollView(listName, panelRect, {}, {}, true, false);
    RectTransform& scrollRect = RectOf(scroll);
    scrollRect.SetAnchors({0, 0}, {1, 1});
    scrollRect.SetOffsetMin({8, 8});
    scrollRect.SetOffsetMax({-8, -8});
    scroll.vertical = true;
    RectTransform& content = engine::ui::UIBuilder::ContentOf(scroll);
    content.SetAnchors({0, 0}, {0, 1});
    content.SetSizeDelta({0, 0});
    auto& row = content.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 14;
    row.padding = {10, 10, 8, 8};
    row.childAlignment = engine::ui::TextAnchor::MiddleLeft;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    auto& fit = content.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    fit.horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    return {&panel, &scroll, &content};
}

/// Makes the content of the vertical scroll view `scroll` a column as wide
/// as the view: rows stacked from the top, centred, `spacing` apart inside
/// `padding`, the content growing with them. Returns the column's layout
/// for any further setting.
inline engine::ui::VerticalLayoutGroup& BuildScrollColumn(engine::ui::ScrollRect& scroll,
                                                          float spacing,
                                                          engine::ui::Padding padding) {
    engine::ui::RectTransform& content = engine::ui::UIBuilder::ContentOf(scroll);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& column = content.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    column.spacing = spacing;
    column.padding = padding;
    column.childAlignment = engine::ui::TextAnchor::UpperCenter;
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    auto& fit = content.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    fit.verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    return column;
}

}  // namespace game
