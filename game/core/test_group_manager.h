#pragma once
// Test groups: the configuration switches a feature for a share of players,
// for a limited time. Each player's place in a group is drawn once per group
// version from the player id (the same draw on every run and device, and
// independent of every other group) and kept in the save, which stays
// authoritative: a new configuration with other odds does not move a player
// who already has a record for that version.

#include <functional>
#include <string>
#include <vector>

#include "game/config/config_records.h"
#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {

/// The groups the game asks about.
struct TestGroupNames {
    /// The tutorial skips its introduction dialog.
    static constexpr const char* SkipIntro = "skip_intro";
    /// The leaderboard button is hidden.
    static constexpr const char* NoHighscores = "no_highscores";
};

class TestGroupManager : public BaseManager {
public:
    /// Seconds after the install within which a player counts as new.
    static constexpr double kNewPlayerWindowSeconds = 21600;

    /// The saved game's own list (handed over at resume step 7).
    std::vector<game::TestGroupData>* TestGroupStateData = nullptr;

    /// Reports an assignment as a product-analytics user property (named
    /// after the group, "1" or "0"); set with the scene. Unset: logged when
    /// Verbose.
    std::function<void(const std::string& name, const std::string& value)> SetUserProperty;

    /// Draws assignments for every live group that has none for its current
    /// version; run at cold boot and on every configuration update.
    void CheckGroupAssignment();
    /// Whether the player's record for `groupId` (of whatever version) says
    /// assigned, while the group runs: once its row's end time has passed it
    /// no longer applies (the record stays, for a window that is extended).
    /// A group without a row answers from the records alone.
    bool IsInGroup(const std::string& groupId) const;
    /// Records `assignment` for the group's current version and reports it.
    void SetGroupAssignment(const std::string& groupId, bool assignment);
    /// Trusted time is strictly inside the group's window.
    bool IsGroupLive(const std::string& groupId) const;
    /// The first row for `groupId`; an empty row (never live) with an error
    /// logged when there is none.
    TestGroupConfig GetTestGroupConfig(const std::string& groupId) const;
    /// The player's record of that group and version, or null.
    TestGroupData* GetTestGroupStateData(const std::string& groupId, int32_t version) const;

    /// The player's draw for a group version, uniform in [0, 1): from a hash
    /// of the three, so it is the same on every run and does not depend on
    /// any other group.
    static double Draw(const std::string& playerId, const std::string& groupId, int32_t version);

protected:
    void ColdBoot() override;

private:
    const TestGroupConfig* FindRow(const std::string& groupId) const;
    double Now() const;
};

}  // namespace game
