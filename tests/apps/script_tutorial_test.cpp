// The introduction played through scripted taps, as a new player plays it:
// each step is moved on by what the tutorial asks for, tapping what its arrow
// points at. Also: a game killed anywhere in the introduction resumes there.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "apps/script/state_query.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/power_list_item.h"
#include "game/economy/power_manager.h"
#include "game/files/data_file_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_copies.h"
#include "game/store/object_info_dialog.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/base_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "platform/settings_store.h"
#include "tests/apps/script_run.h"
#include "tests/support/headless_game.h"
#include "tests/support/killable_child.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using game::TutorialState;
using S = TutorialState;

int Number(S state) {
    return static_cast<int>(state);
}

// The name of what the arrow points at, or "" while it is hidden.
std::string ArrowTarget(const game::Game& g) {
    const game::TutorialArrow* arrow = g.TutorialManager->TutorialArrow;
    if (arrow == nullptr || !arrow->IsShowing() || arrow->FollowTarget == nullptr) return "";
    return arrow->FollowTarget->gameObject().name;
}

// Runs a piece of script on the game, which plays on afterwards.
int RunPiece(testsupport::HeadlessGame& hg, const std::string& text, std::string* errors) {
    return scripttest::RunScript(hg, text, errors, false);
}

// Taps the next button once the line is typed out.
const char* kNext = "until tutorial.Typing == false\ntap TutorialNextButton\n";

// A dialog the game has put up, or null.
game::BaseDialog* OpenDialog(game::Game& g) {
    game::UIManager& ui = *g.UIManager;
    if (ui.TopDialog() != nullptr) return ui.TopDialog();
    std::vector<game::BaseDialog*> dialogs;
    g.gameObject().GetComponentsInChildren<game::BaseDialog>(dialogs);
    for (game::BaseDialog* dialog : dialogs)
        if (dialog->IsShowing()) return dialog;
    return nullptr;
}

// One move in the store while the tutorial asks for merges: promote or zap
// what is ready, else buy what is affordable, else unlock the next kind;
// the first unlock's info dialog is answered, a skip offer declined.
std::string PlayTheStore(game::Game& g) {
    using Item = game::ObjectStoreListItemState;
    game::UIManager& ui = *g.UIManager;
    if (ui.ObjectInfoDialog != nullptr && ui.ObjectInfoDialog->IsShowing())
        return "tap UnlockButton\nframes 20\n";
    if (OpenDialog(g) != nullptr) return "";  // the caller closes it with the back key
    if (ui.SelectedTabName() != game::BottomTabs::TabName::Objects)
        return "tap ObjectsTab\nframes 30\n";
    auto wants = [](const game::ObjectStoreListItem& item, int pass) {
        switch (pass) {
            case 0:
                return item.State() == Item::ReadyToPromote || item.State() == Item::ReadyToZap;
            case 1:
                return item.State() == Item::Normal && item.IsAffordable();
            default:
                return item.State() == Item::Locked && item.IsUnlockable();
        }
    };
    for (int pass = 0; pass < 3; ++pass)
        for (game::ObjectStoreListItem* item : g.ObjectStoreManager->StoreListItems) {
            if (item->Container == nullptr || !wants(*item, pass)) continue;
            return "tap " + item->Container->gameObject().name + "/PurchaseButton\nframes 20\n";
        }
    return "seconds 3\n";
}

// The steps that ask for a count (objects made, a throw, merges done): the
// player plays on, one move at a time, until it is reached.
bool IsPlayingStep(S state) {
    return state == S::MakeMoreText || state == S::WaitForDrag || state == S::WaitForMerges ||
           state == S::WaitForMergesAndManipulate;
}

// What the player does in `state` to move the introduction on. Where the
// arrow shows, the commands check that it points at what they tap.
std::string Step(game::Game& g, S state) {
    auto pointedAt = [&](const std::string& name) {
        return "expect tutorial.Arrow == " + name + "\n";
    };
    switch (state) {
        case S::IntroText1:
        case S::IntroText2:
        case S::QuestionTardigrade:
        case S::DialogTardigrade1:
        case S::DialogPlayer2:
        case S::DialogTardigrade3:
        case S::DialogTardigrade4:
        case S::DialogPlayer5:
        case S::DialogTardigrade6:
        case S::DialogTardigrade9:
        case S::DragSummaryText:
        case S::MergeCurrencyIntroText:
        case S::OnZoomOutText:
        case S::AboutGizmoText:
        case S::PowerPraise:
        case S::Explain2xIncome:
        case S::ExplainLongTermGoal:
            return kNext;
        case S::EnergyIntroText:
            return std::string("until tutorial.Arrow == EnergyUI\n") + kNext;
        case S::ShowMergeCurrencyDisplay:
            return std::string("until tutorial.Arrow == MergeCoinUI\n") + kNext;
        case S::ShowPurchaseButtons:
            return "until tutorial.Arrow == StoreSlot0\ntap StoreItem0/PurchaseButton\n";
        case S::MakeMoreText:
            return pointedAt("StoreSlot0") + "hold StoreItem0/PurchaseButton 5\n";
        case S::WaitForDrag:
            return "drag object(0) TO 0 300 OVER 0.5\nseconds 1\n";
        case S::WaitForMoneyText: {
            const game::ObjectConfig* second = g.MergeableObjectManager->GetObjectConfig(1);
            return pointedAt("StoreSlot1") +
                   "until PlayerData.Energy >= " + std::to_string(second->UnlockCost) +
                   "\ntap StoreItem1/PurchaseButton\nframes 20\ntap UnlockButton\n";
        }
        case S::WaitForMerges:
        case S::WaitForMergesAndManipulate:
            return PlayTheStore(g);
        case S::WaitUntilGizmoTabSelected:
            return pointedAt("GizmosTab") + "tap GizmosTab\n";
        case S::WaitUntilGizmoAdded: {
            const std::string card = ArrowTarget(g);
            return pointedAt(card.empty() ? "none" : card) + "frames 30\ntap " + card +
                   "/GizmoItem/GizmoBuyButton\n";
        }
        case S::WaitUntilPowerTabSelected:
            return pointedAt("PowersTab") + "tap PowersTab\n";
        case S::WaitUntilPowerActivated:
            return pointedAt("PowerSlot0") + "tap PowerSlot0/PowerItem/UseButton\n";
        case S::PressBonusIncomeButton:
            return pointedAt("BonusIncomeButton") + "tap BonusIncomeButton\n";
        case S::ActivateBonusIncome:
            return "until tutorial.Arrow == GemButton\ntap BonusIncomeDialog/Panel/GemButton\n";
        case S::WaitCloseBonusIncomeDialog:
            return "until tutorial.Arrow == CloseButton\ntap BonusIncomeDialog/Panel/CloseButton\n";
        case S::WaitForPrivacyConsent:
            return "tap PrivacyDialog/Panel/AcceptButton\n";
        default:
            // The fly-bys, the big bang, the first income, the zoom, the
            // power running out: the player watches.
            return "frames 1\n";
    }
}

// Plays from the current state until the introduction is over or `stop`
// (exclusive) is reached; each step must move on within the runner's bound.
void Play(testsupport::HeadlessGame& hg, S stop = S::Disabled) {
    game::Game& g = hg.Game();
    for (int moves = 0; moves < 4000; ++moves) {
        const S state = g.TutorialManager->State();
        if (state == S::Disabled || (stop != S::Disabled && Number(state) >= Number(stop))) return;
        std::string commands = Step(g, state);
        if (commands.empty()) {
            // A dialog the game put up meanwhile (a level-up greeting, an
            // offer): the player closes it with the back key.
            if (game::BaseDialog* dialog = OpenDialog(g)) dialog->OnBack();
            commands = "frames 20\n";
        }
        if (!IsPlayingStep(state))
            commands += "until tutorial.State != " + game::EnumName(state) + "\n";
        std::string errors;
        ASSERT_EQ(RunPiece(hg, commands, &errors), 0) << "in " << game::EnumName(state) << ":\n"
                                                      << commands << errors;
    }
    FAIL() << "the merging never ended";
}

// The states the tutorial entered, in order, from its log lines.
std::vector<int> StatesEntered(engine::CaptureLogSink& log) {
    const std::string marker = "StateMachine: Setting State of TutorialManager from ";
    std::vector<int> states;
    for (const auto& line : log.Lines()) {
        if (line.text.rfind(marker, 0) != 0) continue;
        const std::string to = line.text.substr(line.text.rfind(" to ") + 4);
        if (auto state = game::EnumParse<TutorialState>(to)) {
            const int n = Number(*state);
            if (states.empty() || states.back() != n) states.push_back(n);
        }
    }
    return states;
}

// Normal play: no tutorial line, the store's card that sells sells, income comes in.
void ExpectNormalPlay(testsupport::HeadlessGame& hg) {
    game::Game& g = hg.Game();
    game::ObjectStoreListItem* card = nullptr;
    for (game::ObjectStoreListItem* item : g.ObjectStoreManager->StoreListItems)
        if (item->State() == game::ObjectStoreListItemState::Normal && item->Container != nullptr) {
            card = item;
            break;
        }
    ASSERT_NE(card, nullptr);
    const int32_t bought = card->StoreItemData->PurchaseCount;
    const double energy = g.Energy();
    const std::string name = card->Container->gameObject().name;
    std::string errors;
    EXPECT_EQ(RunPiece(hg,
                       "expect tutorial.State == Disabled\n"
                       "expect tutorial.Dialog == \"\"\n"
                       "until PlayerData.Energy >= " +
                           std::to_string(card->GetObjectCost() + 1) + "\ntap " + name +
                           "/PurchaseButton\nframes 5\n",
                       &errors),
              0)
        << errors;
    EXPECT_EQ(card->StoreItemData->PurchaseCount, bought + 1);
    EXPECT_GT(g.PlayerData->Stats.EnergyGenerated, 0);
    EXPECT_NE(g.Energy(), energy);
}

TEST(ScriptTutorial, ANewPlayerIsWalkedThroughEveryStepInOrderIntoNormalPlay) {
    testsupport::HeadlessGame hg{{.verbose = true, .tutorial = true}};
    game::Game& g = hg.Game();
    Play(hg);
    ASSERT_FALSE(testing::Test::HasFailure());

    std::vector<int> expected;
    for (int n = Number(S::TutorialStart); n <= Number(S::TutorialEnd); ++n) expected.push_back(n);
    expected.push_back(0);
    EXPECT_EQ(StatesEntered(hg.Log()), expected);

    // Normal play: the game's own screen, the steps reported, a normal save.
    EXPECT_TRUE(g.PlayerData->IntroTutorialCompleted);
    EXPECT_TRUE(g.PlayerData->AgreedToPolicies);
    EXPECT_TRUE(g.UIManager->BottomTabs->gameObject().activeInHierarchy());
    EXPECT_TRUE(g.UIManager->OptionsButton->activeInHierarchy());
    EXPECT_FALSE(g.TutorialManager->NarratorText->gameObject().activeInHierarchy());
    EXPECT_FALSE(g.TutorialManager->TardigradeRoot->gameObject().activeInHierarchy());
    EXPECT_FALSE(g.UIManager->IntroTutorialIsActive());
    // A step for each of the 12 action lines, and for TutorialStart,
    // WaitForPrivacyConsent and TutorialEnd.
    EXPECT_EQ(hg.Analytics().Count("tutorial_step"), 15);
    ExpectNormalPlay(hg);
    game::Game& back = hg.Restart();
    hg.Frames(2);
    EXPECT_EQ(back.TutorialManager->State(), S::Disabled);
    EXPECT_TRUE(back.PlayerData->IntroTutorialCompleted);
}

// Step() for a script that cannot look before each move: the steps that
// ask for a count get enough moves at once.
std::string ScriptedStep(game::Game& g, S state) {
    if (state == S::MakeMoreText) return "hold StoreItem0/PurchaseButton 90\n";
    if (state == S::WaitForDrag) {
        std::string drags;
        for (int i = 0; i < 8; ++i) drags += Step(g, state);
        return drags;
    }
    return Step(g, state);
}

// The saved tutorial state of the data folder, or -1 when there is no save.
int SavedTutorialState(const std::string& data, bool* introCompleted) {
    game::DataFileManager files;
    files.DataPath = data;
    auto settings = platform::OpenSqliteSettingsStore(data + "/settings.sqlite", nullptr);
    if (!settings) return -1;
    game::SaveCopies copies(files, *settings);
    game::SaveCopies::LoadResult loaded = copies.Load();
    game::GameStateData state;
    if (!loaded.text || !game::FromJson(*loaded.text, state, nullptr)) return -1;
    *introCompleted = state.PlayerData.IntroTutorialCompleted;
    return Number(state.PlayerData.TutorialState);
}

// The game binary plays the introduction up to the merging, saying each step
// as it enters it; the test kills it at a random moment, again and again, each
// time starting the next run on the data the kill left.
TEST(ScriptTutorial, KilledAnywhereInTheIntroductionTheNextStartResumesThereAndMovesOn) {
    testsupport::TempDir dir;
    const std::string data = dir.File("data");
    testsupport::HeadlessGame twin;  // for the shipped configuration's figures
    std::mt19937 rng(20261224);
    const int last = Number(S::WaitForMerges);
    int resumed = Number(S::TutorialStart);
    int kills = 0;
    for (int round = 0; round < 14 && resumed < last; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", resumed at " +
                     game::EnumName(static_cast<S>(resumed)));
        // From the step the last run stopped at: announce each step (or a later
        // one: a resumed step may move on by itself), then take it.
        std::string script;
        for (int n = std::max(resumed, Number(S::WaitForFade)); n <= last; ++n) {
            script += "until tutorial.State >= " + std::to_string(n) + "\n";
            script += "echo state " + std::to_string(n) + "\n";
            if (n < last) script += ScriptedStep(twin.Game(), static_cast<S>(n));
        }
        const std::string file = dir.File("round" + std::to_string(round) + ".mvs");
        std::ofstream(file) << script;
        testsupport::KillableChild child(
            {MV_GAME_BINARY, "--headless", "--data-dir", data, "--script", file});
        ASSERT_TRUE(child.Started());

        // Never stuck: the run gets past the step it resumed at, then it is
        // killed a few steps (or the whole way) later.
        const int wanted = 1 + static_cast<int>(rng() % 4);
        int seen = 0, lastSeen = 0;
        std::string out;
        while (lastSeen < last && (seen < wanted || lastSeen <= resumed)) {
            std::string line;
            if (!child.ReadLine(line, 60000)) break;
            out += line;
            if (line.rfind("state ", 0) == 0) {
                lastSeen = std::stoi(line.substr(6));
                ++seen;
            }
        }
        ASSERT_GT(lastSeen, resumed) << "the run did not get past where it resumed:\n" << out;
        std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 400));
        child.Kill();
        ++kills;

        bool completed = true;
        const int saved = SavedTutorialState(data, &completed);
        EXPECT_GE(saved, lastSeen - 1) << "a step the player had reached was lost";
        EXPECT_GE(saved, Number(S::WaitForFade));
        EXPECT_LT(saved, Number(S::TutorialEnd)) << "never at the end";
        EXPECT_FALSE(completed);
        if (testing::Test::HasFailure()) return;
        resumed = saved;
    }
    EXPECT_GE(kills, 3);
}

}  // namespace
