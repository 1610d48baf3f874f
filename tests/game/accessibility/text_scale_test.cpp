// The player's text size: texts grow with it, shrink back where their box
// is tight, rectangles sized by their text grow instead; and at 150 % every
// dialog's texts stay inside their boxes and their panels, measured by the
// layout's rectangles.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/cloud/leaderboard_dialog.h"
#include "game/cloud/set_name_dialog.h"
#include "game/core/game.h"
#include "game/economy/idle_income_dialog.h"
#include "game/gizmos/gizmo_collection_dialog.h"
#include "game/gizmos/gizmo_info_dialog.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/review/privacy_dialog.h"
#include "game/review/review_dialog.h"
#include "game/review/review_prompts.h"
#include "game/store/crate_offer_list.h"
#include "game/store/crate_offer_list_item.h"
#include "game/store/object_info_dialog.h"
#include "game/store/object_store_manager.h"
#include "game/store/random_offer_manager.h"
#include "game/ui/accessibility_dialog.h"
#include "game/ui/bonus_income_dialog.h"
#include "game/ui/crate_contents_dialog.h"
#include "game/ui/force_upgrade_dialog.h"
#include "game/ui/help_dialog.h"
#include "game/ui/level_up_dialog.h"
#include "game/ui/offer_dialog.h"
#include "game/ui/offline_dialog.h"
#include "game/ui/options_dialog.h"
#include "game/ui/prestige_dialog.h"
#include "game/ui/quit_dialog.h"
#include "game/ui/store_dialog.h"
#include "game/ui/tooltip_dialog.h"
#include "game/ui/ui_manager.h"
#include "tests/support/headless_game.h"
#include "tests/support/render_harness.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UIBuilder;

// ---------------------------------------------------------------- one text

class TextScaleTest : public ::testing::Test {
protected:
    TextScaleTest() : ui(h.Scene()) {
        h.Scene().FinishLoading();
        canvas = &ui.CreateCanvas("HUD");
    }
    ~TextScaleTest() override { Text::SetUiTextScale(1); }

    testsupport::RenderHarness h;
    UIBuilder ui;
    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(TextScaleTest, RoomyTextsGrowTightOnesShrinkBackAndWorldTextsKeepTheirSize) {
    Text& roomy = ui.CreateText("Roomy", canvas->transform(), "Play", 40, Color::White(),
                                TextAnchor::MiddleCenter, {0, 600}, {600, 200});
    Text& world = ui.CreateText("World", canvas->transform(), "Play", 40, Color::White(),
                                TextAnchor::MiddleCenter, {0, 300}, {600, 200});
    world.followsUiTextScale = false;
    // A label that just fits its box at its own size, on one line.
    Text& tight = ui.CreateText("Tight", canvas->transform(), "Contact support", 44,
                                Color::White(), TextAnchor::MiddleCenter, {0, 0}, {10, 10});
    h.Frames(1);
    static_cast<engine::ui::RectTransform&>(tight.transform())
        .SetSizeDelta({tight.preferredWidth() + 2, 60});
    h.Frames(1);
    ASSERT_FALSE(tight.Overflows());

    Text::SetUiTextScale(1.5f);
    h.Frames(1);
    EXPECT_FLOAT_EQ(roomy.fittedFontSize(), 60);
    EXPECT_FLOAT_EQ(world.fittedFontSize(), 40);
    EXPECT_FALSE(tight.Overflows());
    EXPECT_GE(tight.fittedFontSize(), 44) << "never below its own size";
    EXPECT_LT(tight.fittedFontSize(), 66);

    Text::SetUiTextScale(1);
    h.Frames(1);
    EXPECT_FLOAT_EQ(roomy.fittedFontSize(), 40) << "back at 100 %";
    EXPECT_FLOAT_EQ(tight.fittedFontSize(), 44);
}

TEST_F(TextScaleTest, AColumnSizedByItsTextsGrowsWithThem) {
    engine::ui::RectTransform& column = ui.CreateRect("Column", canvas->transform(), {}, {700, 0});
    auto& group = column.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    group.childControlHeight = true;
    group.childForceExpandHeight = false;
    column.gameObject().AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    Text& paragraph =
        ui.CreateText("Paragraph", column, "Merge two of a kind to make the next, bigger one.",
                      40, Color::White(), TextAnchor::UpperLeft, {}, {700, 10});
    paragraph.wrap = true;
    h.Frames(1);
    const float plain = column.rect().height;
    ASSERT_GT(plain, 40);

    Text::SetUiTextScale(1.5f);
    h.Frames(1);
    EXPECT_GT(column.rect().height, plain * 1.3f);
    EXPECT_FLOAT_EQ(paragraph.fittedFontSize(), 60) << "the room it asked for is given";
    EXPECT_FALSE(paragraph.Overflows());
}

// ---------------------------------------------------------------- every dialog

struct Box {
    Vec2 min, max;
};

Box WorldBox(const engine::ui::RectTransform& rect) {
    Vec2 c[4];
    rect.GetWorldCorners(c);
    return {c[0], c[2]};
}

/// Where `text`'s glyphs are drawn (world units); empty for none.
std::optional<Box> InkOf(const Text& text) {
    std::optional<Box> ink;
    for (const engine::ui::TextGlyph& g : text.GetLayout().glyphs) {
        if (g.codepoint == U' ' || g.codepoint == U'\n') continue;
        const Vec2 a = text.transform().TransformPoint({g.pen.x, g.pen.y - g.size * 0.2f});
        const Vec2 b =
            text.transform().TransformPoint({g.pen.x + g.advance, g.pen.y + g.size * 0.7f});
        const Box glyph{{std::min(a.x, b.x), std::min(a.y, b.y)},
                        {std::max(a.x, b.x), std::max(a.y, b.y)}};
        if (!ink) {
            ink = glyph;
            continue;
        }
        ink->min = {std::min(ink->min.x, glyph.min.x), std::min(ink->min.y, glyph.min.y)};
        ink->max = {std::max(ink->max.x, glyph.max.x), std::max(ink->max.y, glyph.max.y)};
    }
    return ink;
}

bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// What is wrong with the texts under `dialog`: a text that overflows its
/// box, a box that leaves the panel (a scrolled list's rows aside), or two
/// texts drawn over each other.
std::vector<std::string> TextFaults(const game::BaseDialog& dialog) {
    std::vector<std::string> faults;
    std::vector<std::pair<std::string, Box>> inks;
    const auto* panel =
        dynamic_cast<const engine::ui::RectTransform*>(dialog.transform().GetChild(0));
    std::vector<Text*> texts;
    dialog.gameObject().GetComponentsInChildren(texts);
    constexpr float kSlack = 2;
    for (Text* t : texts) {
        if (t->text.empty() || t->color.a * t->tint.a <= 0.01f) continue;
        const std::string name = t->transform().parent()->gameObject().name + "/" +
                                 t->gameObject().name + " \"" + t->text.substr(0, 30) + "\"";
        if (t->Overflows()) faults.push_back(name + " overflows its box");
        if (const std::optional<Box> ink = InkOf(*t)) {
            for (const auto& [other, box] : inks)
                if (Overlap(*ink, box)) faults.push_back(name + " is drawn over " + other);
            inks.emplace_back(name, *ink);
        }
        if (panel == nullptr || t->gameObject().GetComponentInParent<engine::ui::ScrollRect>())
            continue;
        const Box box = WorldBox(*t->rectTransform());
        const Box room = WorldBox(*panel);
        if (box.min.x < room.min.x - kSlack || box.max.x > room.max.x + kSlack ||
            box.min.y < room.min.y - kSlack || box.max.y > room.max.y + kSlack)
            faults.push_back(name + " leaves the panel");
    }
    return faults;
}

class EveryDialogAtLargeText : public ::testing::TestWithParam<int> {};

TEST_P(EveryDialogAtLargeText, KeepsItsTextsInsideTheirBoxes) {
    testsupport::HeadlessGame hg({.recordEveryFrame = false});
    game::Game& g = hg.Game();
    g.PlayerData->Accessibility.TextScalePercent = GetParam();
    g.UIManager->ApplyAccessibility();
    g.SetEnergy(123456.7);
    g.SetGems(60);
    g.SetPlayerLevel(2);
    g.PlayerData->UnclaimedIdleIncome = 42 * 3 * 3600.0;
    g.PlayerData->UnclaimedIdleDuration = 3 * 3600;
    hg.Frames(2);
    game::UIManager& ui = *g.UIManager;
    game::ReviewPrompts* prompts = nullptr;
    for (engine::GameObject* root : hg.Host().Engine().scene().Roots())
        if (prompts == nullptr) prompts = root->GetComponentInChildren<game::ReviewPrompts>(true);

    const std::string longText =
        "Zapping a maxed kind gives free copies of it; promote it to reveal the next object.";
    struct Case {
        const char* name;
        std::function<void()> show;
        std::function<game::BaseDialog*()> dialog;
    };
    const std::vector<Case> cases = {
        {"options", [&] { ui.OptionsDialog->Show(); }, [&] { return ui.OptionsDialog; }},
        {"accessibility", [&] { ui.AccessibilityDialog->Show(); },
         [&] { return ui.AccessibilityDialog; }},
        {"help", [&] { ui.HelpDialog->Show(); }, [&] { return ui.HelpDialog; }},
        {"tooltip", [&] { ui.TooltipDialog->ShowString(longText); },
         [&] { return ui.TooltipDialog; }},
        {"force upgrade", [&] { ui.ForceUpgradeDialog->Show(longText, ""); },
         [&] { return ui.ForceUpgradeDialog; }},
        {"quit", [&] { ui.QuitDialog->Show(); }, [&] { return ui.QuitDialog; }},
        {"idle income", [&] { ui.IdleIncomeDialog->Show(); },
         [&] { return ui.IdleIncomeDialog; }},
        {"offline", [&] { ui.OfflineDialog->Show(); }, [&] { return ui.OfflineDialog; }},
        {"bonus income", [&] { ui.BonusIncomeDialog->Show(); },
         [&] { return ui.BonusIncomeDialog; }},
        {"prestige", [&] { ui.PrestigeDialog->Show(); }, [&] { return ui.PrestigeDialog; }},
        {"level up", [&] { ui.LevelUpDialog->Show(); }, [&] { return ui.LevelUpDialog; }},
        {"object info",
         [&] { ui.ObjectInfoDialog->Show(*g.ObjectStoreManager->GetListItemByObjectId(0)); },
         [&] { return ui.ObjectInfoDialog; }},
        {"gizmo collection", [&] { ui.GizmoCollectionDialog->Show(); },
         [&] { return ui.GizmoCollectionDialog; }},
        {"gizmo info",
         [&] { ui.GizmoInfoDialog->Show(g.GizmoManager->GetGizmoConfigByType(game::GizmoType::Lazer)); },
         [&] { return ui.GizmoInfoDialog; }},
        {"leaderboard", [&] { ui.LeaderboardDialog->Show(); },
         [&] { return ui.LeaderboardDialog; }},
        {"set name", [&] { ui.SetNameDialog->Show(); }, [&] { return ui.SetNameDialog; }},
        {"crate contents",
         [&] {
             ui.ShowStore();
             hg.Frames(5);
             static_cast<game::CrateOfferListItem*>(ui.StoreDialog->CrateOfferList->ListItems[4])
                 ->OnClickDisplayContents();
         },
         [&] { return ui.CrateContentsDialog; }},
        {"offer", [&] { g.RandomOfferManager->ShowOfferDialog(1); },
         [&] { return ui.OfferDialog; }},
        {"privacy", [&] { prompts->ShowPrivacyDialog(); },
         [&] { return static_cast<game::BaseDialog*>(prompts->PrivacyDialog); }},
        {"review", [&] { prompts->ShowReviewDialog(); },
         [&] { return static_cast<game::BaseDialog*>(prompts->ReviewDialog); }},
    };
    for (const Case& c : cases) {
        c.show();
        hg.Seconds(0.6);  // popped in, laid out
        game::BaseDialog* dialog = c.dialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_TRUE(dialog->IsShowing()) << c.name;
        for (const std::string& fault : TextFaults(*dialog)) ADD_FAILURE() << c.name << ": " << fault;
        while (game::BaseDialog* top = ui.TopDialog()) top->Hide();
        ui.DeselectAllTabs();
    }
}

INSTANTIATE_TEST_SUITE_P(TextSizes, EveryDialogAtLargeText, ::testing::Values(100, 150));

}  // namespace
