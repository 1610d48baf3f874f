#pragma once
// The leaderboard: the best players of all levels or of one, ranked by
// their income per second, the player's own row in their colour (at the
// place of the next lower score when the page is full without them), one
// button per level reached and "All", and the way to the set-name dialog.

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "game/cloud/high_score_data.h"
#include "game/ui/base_dialog.h"
#include "game/util/object_pool.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class SetNameDialog;

/// One row: set with its template.
class HighScoreListItem : public engine::Component {
public:
    engine::ui::Text* RankText = nullptr;
    engine::ui::Text* NameText = nullptr;
    engine::ui::Text* LevelText = nullptr;
    engine::ui::Text* ScoreText = nullptr;
};

/// One level button: set with its template.
class LeaderboardButtonListItem : public engine::Component {
public:
    engine::ui::Text* ButtonText = nullptr;
    engine::ui::Button* Button = nullptr;
};

class LeaderboardDialog : public BaseDialog {
public:
    engine::Color DefaultTextColor = engine::Color::Black();
    engine::Color PlayerTextColor = engine::Color::White();
    /// Set with the scene.
    engine::ui::Text* TitleText = nullptr;
    engine::Transform* ListItemRoot = nullptr;
    /// Each builds one object with its component (a HighScoreListItem, a
    /// LeaderboardButtonListItem) under the parent it is given.
    ObjectTemplate HighScoreListItemTemplate;
    ObjectTemplate SpacerTemplate;
    engine::Transform* ButtonListItemRoot = nullptr;
    ObjectTemplate LeaderboardButtonListItemTemplate;
    /// Opens the set-name dialog (may be null).
    engine::ui::Button* SetNameButton = nullptr;
    game::SetNameDialog* SetNameDialog = nullptr;

    /// The list shown: 0 for all players.
    int32_t ListPlayerLevel = 1;
    /// Rows to fetch (TopScoreCount).
    int32_t ScoreCount = 10;

    void ColdBoot() override;
    using BaseDialog::Show;
    /// Submits the player's score and shows all players.
    void Show() override;
    /// "All", then "L<n>" for every level from the player's down to 1.
    void CreateButtons();
    void RequestScores(int32_t level);
    void OnPlayerNameUpdated();
    void RenderScores(std::vector<HighScoreModelData>& list);
    void RequestMyScore(double maxScore);
    void RenderMyScore(std::vector<HighScoreModelData>& list);
    void CreateListItem(const HighScoreModelData& data, int64_t rank);
    void CreateListItemSpacer();

    /// The rows shown now, spacers included, top first.
    std::vector<engine::GameObject*> Rows() const;
    /// The level buttons, top first.
    std::vector<LeaderboardButtonListItem*> Buttons() const;

private:
    void RemoveRows();
};

}  // namespace game
