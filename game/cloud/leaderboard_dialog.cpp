/*
 * Turns the leaderboard lists of HighScoreModel into rows of the dialog. Show, a level button or a
 * changed name leads to RequestScores, which records the wanted level in ListPlayerLevel and asks
 * for the list; RenderScores then corrects it with the local score and draws it. When the page is
 * full without the player, a second request finds the next lower score and RenderMyScore adds the
 * player beneath a spacer. Answers come later, so each callback compares its level with
 * ListPlayerLevel before it draws.
 */
#include "game/cloud/leaderboard_dialog.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/cloud/cloud_manager.h"
#include "game/cloud/high_score_model.h"
#include "game/cloud/set_name_dialog.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/locale/locale_manager.h"
#include "game/numbers/double_extension.h"

namespace game {
namespace {

// Null without a game or cloud manager; callers test for it, so the dialog still opens, only
// without scores.
HighScoreModel* ModelOf(Game* game) {
    if (game == nullptr || game->CloudManager == nullptr) return nullptr;
    return game->CloudManager->HighScoreModel.get();
}

// Loops over a copy of the children, so that destroying them can't disturb the iteration. Each is
// made inactive first, which makes Rows and Buttons skip it at once.
void Clear(engine::Transform* root) {
    if (root == nullptr) return;
    std::vector<engine::Transform*> children = root->children();
    for (engine::Transform* child : children) {
        child->gameObject().SetActive(false);
        child->gameObject().scene().Destroy(child->gameObject());
    }
}

}  // namespace

void LeaderboardDialog::ColdBoot() {
    if (game != nullptr && game->EventManager != nullptr) {
        game->EventManager->onPlayerPrestiged.Subscribe(this, &LeaderboardDialog::CreateButtons);
        game->EventManager->onPlayerNameUpdated.Subscribe(this,
                                                          &LeaderboardDialog::OnPlayerNameUpdated);
    }
    // Without a config the default page size from the header stays.
    if (game != nullptr && game->Config != nullptr) ScoreCount = game->Config->TopScoreCount;
    RemoveRows();
    if (SetNameButton != nullptr)
        SetNameButton->onClick.AddListener([this] {
            if (SetNameDialog != nullptr) SetNameDialog->Show();
        });
    BaseDialog::ColdBoot();
}

void LeaderboardDialog::Show() {
    BaseDialog::Show();
    // The list request below doesn't wait for this submission; RenderScores puts the local score
    // into the player's row anyway.
    if (HighScoreModel* model = ModelOf(game)) model->SubmitScore();
    RequestScores(0);
    CreateButtons();
}

// Rebuilds the whole column at every Show and after each prestige. A player at level 3 gets All,
// L3, L2, L1; without player data the top is 1, which leaves All and L1.
void LeaderboardDialog::CreateButtons() {
    Clear(ButtonListItemRoot);
    if (ButtonListItemRoot == nullptr || !LeaderboardButtonListItemTemplate.build) return;
    engine::Scene& scene = gameObject().scene();
    auto add = [&](const std::string& label, int32_t level) {
        engine::GameObject& object =
            LeaderboardButtonListItemTemplate.build(scene, ButtonListItemRoot);
        auto* item = object.GetComponent<LeaderboardButtonListItem>();
        if (item == nullptr) return;
        if (item->ButtonText != nullptr) item->ButtonText->text = label;
        // The level is captured by value because the button is clicked long after this loop has
        // ended.
        if (item->Button != nullptr)
            item->Button->onClick.AddListener([this, level] { RequestScores(level); });
    };
    add("All", 0);
    const int32_t top = game != nullptr && game->PlayerData != nullptr ? game->PlayerLevel() : 1;
    for (int32_t level = top; level >= 1; --level) add("L" + std::to_string(level), level);
}

void LeaderboardDialog::RequestScores(int32_t level) {
    if (TitleText != nullptr && game != nullptr && game->LocaleManager != nullptr) {
        if (level <= 0) {
            TitleText->text = game->LocaleManager->GetString("leaderboard-title-all");
        } else {
            std::string title = game->LocaleManager->GetString("leaderboard-title-level");
            const std::string placeholder = "{level}";
            const size_t at = title.find(placeholder);
            // Replaces the first placeholder only; a translation without one is shown unchanged.
            if (at != std::string::npos)
                title.replace(at, placeholder.size(), std::to_string(level));
            TitleText->text = title;
        }
    }
    // Set before the request, since the callback compares against it. After a tap on L3 and then
    // L2 it holds 2, so a late answer for L3 is dropped.
    ListPlayerLevel = level;
    HighScoreModel* model = ModelOf(game);
    if (model == nullptr) return;
    model->RequestGlobalHighScores(
        [this, level](std::vector<HighScoreModelData>& list) {
            // An answer for a list the player has left since is not shown.
            if (level == ListPlayerLevel) RenderScores(list);
        },
        level, ScoreCount);
}

// Asks for the same list again. Even if the answer is an older cached list, RenderScores writes
// the local name into the player's rows.
void LeaderboardDialog::OnPlayerNameUpdated() {
    RequestScores(ListPlayerLevel);
}

// Works on the cached list itself, so the corrected name and score, an added own row and the new
// order are still there at the next render.
void LeaderboardDialog::RenderScores(std::vector<HighScoreModelData>& list) {
    RemoveRows();
    HighScoreModel* model = ModelOf(game);
    if (model == nullptr) return;
    HighScoreModelData local = model->GetLocalHighScoreData();
    // The player belongs in the list of all players and in that of their current level; in another
    // level's list no own row is added.
    const bool coversPlayer = ListPlayerLevel == 0 || ListPlayerLevel == local.PlayerLevel;
    bool inList = false;
    for (HighScoreModelData& d : list) {
        if (d.PlayerId != local.PlayerId) continue;
        d.PlayerName = local.PlayerName;
        // The player can have rows for several levels. All take the current name, but only the
        // current level's row takes the local score, as the others are results of earlier levels.
        if (d.PlayerLevel == local.PlayerLevel) {
            d.Score = local.UnverifiedScore;
            inList = true;
        }
    }
    bool fetchOwnRow = false;
    if (coversPlayer && !inList) {
        // With a ScoreCount of 10, a list of 9 has room, so the player is added and sorted in. A
        // list of 10 stays as it is and the player's place is asked for separately.
        if (static_cast<int32_t>(list.size()) < ScoreCount) {
            HighScoreModelData own = local;
            own.Score = local.UnverifiedScore;
            list.push_back(own);
        } else {
            fetchOwnRow = true;
        }
    }
    // Needed because the local score may have moved the player's row. Equal scores keep their
    // order, and a missing score counts as 0.
    std::stable_sort(list.begin(), list.end(),
                     [](const HighScoreModelData& a, const HighScoreModelData& b) {
                         return a.Score.value_or(0) > b.Score.value_or(0);
                     });
    // Ranks are positions in the sorted list, so two equal scores still get different ranks.
    int64_t rank = 1;
    for (const HighScoreModelData& d : list) CreateListItem(d, rank++);
    // Comes after the rows are drawn, because the player's row is appended under them.
    if (fetchOwnRow) RequestMyScore(local.UnverifiedScore.value_or(0));
}

// Looks below the player's own score in the list now shown; the captured level guards against a
// switch of list before the answer.
void LeaderboardDialog::RequestMyScore(double maxScore) {
    HighScoreModel* model = ModelOf(game);
    if (model == nullptr) return;
    const int32_t level = ListPlayerLevel;
    model->RequestNextHighestScore(
        [this, level](std::vector<HighScoreModelData>& found) {
            if (level == ListPlayerLevel) RenderMyScore(found);
        },
        level, maxScore);
}

void LeaderboardDialog::RenderMyScore(std::vector<HighScoreModelData>& list) {
    HighScoreModel* model = ModelOf(game);
    if (model == nullptr) return;
    // With no lower score found, neither a spacer nor a row is added.
    if (!list.empty()) CreateListItemSpacer();
    const HighScoreModelData local = model->GetLocalHighScoreData();
    for (HighScoreModelData& d : list) {
        // The player stands where the next lower score stands now.
        d.Score = local.UnverifiedScore;
        d.PlayerName = local.PlayerName;
        // The rank comes from the found document: if that one stands at 57, the player's row shows
        // 57. A level list uses the rank within the level, and a missing rank shows as 0.
        const int64_t rank =
            ListPlayerLevel > 0 ? d.LevelRank.value_or(0) : d.GlobalRank.value_or(0);
        // The copy takes the player's id and level so that CreateListItem recognises the row and
        // colours it.
        HighScoreModelData row = d;
        row.PlayerId = local.PlayerId;
        row.PlayerLevel = local.PlayerLevel;
        CreateListItem(row, rank);
    }
}

void LeaderboardDialog::CreateListItem(const HighScoreModelData& data, int64_t rank) {
    if (ListItemRoot == nullptr || !HighScoreListItemTemplate.build) return;
    engine::GameObject& object =
        HighScoreListItemTemplate.build(gameObject().scene(), ListItemRoot);
    auto* item = object.GetComponent<HighScoreListItem>();
    if (item == nullptr) return;
    HighScoreModel* model = ModelOf(game);
    const HighScoreModelData local =
        model != nullptr ? model->GetLocalHighScoreData() : HighScoreModelData{};
    // An empty local id matches nothing; otherwise rows without an id would be coloured as the
    // player's.
    const bool isPlayer = !local.PlayerId.empty() && data.PlayerId == local.PlayerId;
    // For a player now at level 3, their row from level 2 has name and rank in the player's colour
    // but the level in the default one.
    const bool isPlayerLevel = isPlayer && data.PlayerLevel == local.PlayerLevel;
    auto set = [](engine::ui::Text* text, const std::string& value, engine::Color color) {
        if (text == nullptr) return;
        text->text = value;
        text->color = color;
    };
    const engine::Color own = isPlayer ? PlayerTextColor : DefaultTextColor;
    set(item->NameText, data.PlayerName, own);
    set(item->RankText, std::to_string(rank), own);
    set(item->LevelText, data.PlayerLevel ? "L" + std::to_string(*data.PlayerLevel) : "L",
        isPlayerLevel ? PlayerTextColor : DefaultTextColor);
    set(item->ScoreText, DoubleExtension::ToLetterSuffix(data.Score.value_or(0)) + "/s",
        DefaultTextColor);
}

void LeaderboardDialog::CreateListItemSpacer() {
    if (ListItemRoot == nullptr || !SpacerTemplate.build) return;
    SpacerTemplate.build(gameObject().scene(), ListItemRoot);
}

// Leaves out objects that Clear has switched off or that are being destroyed, so a count right
// after a redraw sees the new rows alone.
std::vector<engine::GameObject*> LeaderboardDialog::Rows() const {
    std::vector<engine::GameObject*> rows;
    if (ListItemRoot == nullptr) return rows;
    for (engine::Transform* child : ListItemRoot->children())
        if (child->gameObject().activeSelf() && !child->gameObject().IsDestroying())
            rows.push_back(&child->gameObject());
    return rows;
}

// Filters as Rows does, and also passes over children without the button component.
std::vector<LeaderboardButtonListItem*> LeaderboardDialog::Buttons() const {
    std::vector<LeaderboardButtonListItem*> buttons;
    if (ButtonListItemRoot == nullptr) return buttons;
    for (engine::Transform* child : ButtonListItemRoot->children())
        if (child->gameObject().activeSelf() && !child->gameObject().IsDestroying())
            if (auto* b = child->gameObject().GetComponent<LeaderboardButtonListItem>())
                buttons.push_back(b);
    return buttons;
}

// The spacer and the player's separate row hang under the same root, so they go too.
void LeaderboardDialog::RemoveRows() {
    Clear(ListItemRoot);
}

}  // namespace game
