#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/core/event_manager.h"
#include "game/gizmos/gizmo_list_item.h"
#include "tests/game/gizmos/gizmo_fixture.h"

namespace gizmotest {
namespace {

// The shop's items as the manager sees them: built from the template, one
// per kind row, and refreshed through their steps when the game changes.
TEST_F(GizmoTest, TheShopListHasAnItemPerKindAndFollowsTheGamesChanges) {
    engine::GameObject& root = g.gameObject().scene().CreateObject("GizmoList");
    std::map<std::string, int> calls;
    gizmos.GizmoListRoot = &root.transform();
    gizmos.GizmoListItemTemplate = [](engine::Transform& parent) -> game::GizmoListItem& {
        return parent.gameObject()
            .scene()
            .CreateObject("Item", &parent)
            .AddComponent<game::GizmoListItem>();
    };
    gizmos.GizmoListItemSteps = {[&](game::GizmoListItem&) { ++calls["init"]; },
                                 [&](game::GizmoListItem&) { ++calls["configs"]; },
                                 [&](game::GizmoListItem&) { ++calls["ui"]; }};
    gizmos.ResetListItems();
    ASSERT_EQ(gizmos.GizmoListItems.size(), 2u);
    EXPECT_EQ(gizmos.GizmoListItems[0]->GizmoConfig.GizmoType, game::GizmoType::Bumper);
    EXPECT_EQ(gizmos.GizmoListItems[1]->GizmoConfig.GizmoType, game::GizmoType::Lazer);
    EXPECT_EQ(gizmos.GizmoListItems[1]->GizmoManager, &gizmos);
    EXPECT_EQ(calls, (std::map<std::string, int>{{"init", 2}, {"ui", 2}}));

    calls.clear();
    g.SetMergeCoins(g.MergeCoins() + 5);
    g.EventManager->onGizmoCardReceived.Raise();
    EXPECT_EQ(calls, (std::map<std::string, int>{{"ui", 4}}));

    calls.clear();
    TestGizmo& gizmo = Make();
    gizmo.GizmoLevelConfig = {};
    g.EventManager->onGizmoUpgraded.Raise();  // items and placed gizmos re-read their rows
    EXPECT_EQ(calls, (std::map<std::string, int>{{"configs", 2}, {"ui", 2}}));
    EXPECT_EQ(gizmo.GizmoLevelConfig.CooldownTime, 4);

    // A new configuration builds the list again.
    calls.clear();
    g.Config->GizmoConfigList.pop_back();
    g.EventManager->onConfigUpdated.Raise();
    EXPECT_EQ(gizmos.GizmoListItems.size(), 1u);
    EXPECT_EQ(calls["init"], 1);
    hg.Frames(1);
    EXPECT_EQ(root.transform().children().size(), 1u);
}

}  // namespace
}  // namespace gizmotest
