/*
 * Builds a list of cases that open the game's dialogs one at a time, pairing a name with a
 * callback that shows the dialog and another that returns it as a base pointer. Building the list
 * opens nothing; a caller runs show, lets the game draw, then closes what is open before the next
 * case. The callbacks look dialogs up through the UI manager when they run, except for the two
 * review ones, which go through a component found while the list is built.
 */
#pragma once
// Every dialog of the game, each with what opens it as a player would meet
// it (a long tooltip, a crate's contents, an offer): for the checks and the
// screenshots that go through them all. The openers hold references into
// the game, which must outlive the list.

#include <functional>
#include <string>
#include <vector>

#include "game/cloud/leaderboard_dialog.h"
#include "game/cloud/set_name_dialog.h"
#include "game/core/game.h"
#include "game/economy/idle_income_dialog.h"
#include "game/gizmos/gizmo_collection_dialog.h"
#include "game/gizmos/gizmo_info_dialog.h"
#include "game/gizmos/gizmo_manager.h"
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

namespace testsupport {

// The name is a bare pointer, so it should be a string literal or something else that outlives the
// case.
struct DialogCase {
    const char* name;
    std::function<void()> show;
    std::function<game::BaseDialog*()> dialog;
};

/// The game's dialogs in `hg`, each opened with something to show: set the
/// player up first (some Energy, gems, a level, income waiting).
inline std::vector<DialogCase> EveryDialog(HeadlessGame& hg) {
    game::Game& g = hg.Game();
    game::UIManager& ui = *g.UIManager;
    // Found once and captured by value in the last two cases, which call through it. The scene
    // must therefore hold a ReviewPrompts before the list is built. The search keeps the first one
    // met in root order.
    game::ReviewPrompts* prompts = nullptr;
    for (engine::GameObject* root : hg.Host().Engine().scene().Roots())
        if (prompts == nullptr) prompts = root->GetComponentInChildren<game::ReviewPrompts>(true);

    // Captured by copy, because this local is gone when the callbacks run. The references ui, g
    // and hg may be captured as references since they name objects that live outside this
    // function.
    const std::string longText =
        "Zapping a maxed kind gives free copies of it; promote it to reveal the next object.";
    // Makes a case for a dialog whose Show() needs no arguments. The member pointer is generic
    // because the dialogs have different types; it is applied on the call, and the result is cast
    // up to BaseDialog so that all cases share one signature. A dialog that needs a text, an item
    // or a config gets a handwritten case below.
    auto plain = [&ui](const char* name, auto member) {
        return DialogCase{name, [&ui, member] { (ui.*member)->Show(); },
                          [&ui, member] { return static_cast<game::BaseDialog*>(ui.*member); }};
    };
    using M = game::UIManager;
    return {
        plain("options", &M::OptionsDialog),
        plain("accessibility", &M::AccessibilityDialog),
        plain("help", &M::HelpDialog),
        {"tooltip", [&ui, longText] { ui.TooltipDialog->ShowString(longText); },
         [&ui] { return ui.TooltipDialog; }},
        {"force upgrade", [&ui, longText] { ui.ForceUpgradeDialog->Show(longText, ""); },
         [&ui] { return ui.ForceUpgradeDialog; }},
        plain("quit", &M::QuitDialog),
        plain("idle income", &M::IdleIncomeDialog),
        plain("offline", &M::OfflineDialog),
        plain("bonus income", &M::BonusIncomeDialog),
        plain("prestige", &M::PrestigeDialog),
        plain("level up", &M::LevelUpDialog),
        {"object info",
         [&ui, &g] { ui.ObjectInfoDialog->Show(*g.ObjectStoreManager->GetListItemByObjectId(0)); },
         [&ui] { return ui.ObjectInfoDialog; }},
        plain("gizmo collection", &M::GizmoCollectionDialog),
        {"store", [&ui] { ui.ShowStore(); }, [&ui] { return ui.StoreDialog; }},
        {"gizmo info",
         [&ui, &g] {
             ui.GizmoInfoDialog->Show(g.GizmoManager->GetGizmoConfigByType(game::GizmoType::Lazer));
         },
         [&ui] { return ui.GizmoInfoDialog; }},
        plain("leaderboard", &M::LeaderboardDialog),
        plain("set name", &M::SetNameDialog),
        {"crate contents",
         [&ui, &hg] {
             // The crate's item belongs to the store dialog, so the store is opened first and
             // given five frames before its list is read. This opener thus advances the game by
             // itself, and the store may still be open beneath the contents. The cast is
             // unchecked: entry 4 must stay a crate offer if the list is reordered.
             ui.ShowStore();
             hg.Frames(5);
             static_cast<game::CrateOfferListItem*>(ui.StoreDialog->CrateOfferList->ListItems[4])
                 ->OnClickDisplayContents();
         },
         [&ui] { return ui.CrateContentsDialog; }},
        {"offer", [&g] { g.RandomOfferManager->ShowOfferDialog(1); },
         [&ui] { return ui.OfferDialog; }},
        {"privacy", [prompts] { prompts->ShowPrivacyDialog(); },
         [prompts] { return static_cast<game::BaseDialog*>(prompts->PrivacyDialog); }},
        {"review", [prompts] { prompts->ShowReviewDialog(); },
         [prompts] { return static_cast<game::BaseDialog*>(prompts->ReviewDialog); }},
    };
}

}  // namespace testsupport
