/*
 * Assigns the player to configured test groups and answers whether an assignment applies. Cold
 * boot and configuration updates both lead to CheckGroupAssignment, which draws for live groups
 * lacking a record of the current version and stores the outcome in the saved list. Later
 * questions read that list, not the draw.
 */
#include "game/core/test_group_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/time/time_manager.h"
#include "platform/crypto/crypto.h"

namespace game {

void TestGroupManager::ColdBoot() {
    // Subscribing comes before the first check; that check returns early if the save or
    // configuration is not there yet, and a later update runs it again.
    if (game->EventManager != nullptr)
        game->EventManager->onConfigUpdated.Subscribe(this,
                                                      &TestGroupManager::CheckGroupAssignment);
    CheckGroupAssignment();
}

double TestGroupManager::Now() const {
    // Without a time manager the time is 0, so a group starting at 0 or later is not live.
    return game->TimeManager != nullptr ? game->TimeManager->TrustedGameTimestamp() : 0;
}

double TestGroupManager::Draw(const std::string& playerId, const std::string& groupId,
                              int32_t version) {
    // Separators keep ("ab", "c") and ("a", "bc") apart.
    const std::array<uint8_t, 32> digest =
        platform::crypto::Sha256(playerId + '\n' + groupId + '\n' + std::to_string(version));
    uint64_t bits = 0;
    // The first eight digest bytes are read with the most significant first, which makes the
    // result independent of the machine's byte order.
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | digest[static_cast<size_t>(i)];
    // The top 53 bits fill a double's mantissa exactly.
    return static_cast<double>(bits >> 11) / 9007199254740992.0;
}

void TestGroupManager::CheckGroupAssignment() {
    if (TestGroupStateData == nullptr || game->Config == nullptr || game->PlayerData == nullptr)
        return;
    // A copy: SetGroupAssignment may log while a new configuration comes in.
    const std::vector<TestGroupConfig> rows = game->Config->TestGroupConfigList;
    for (const TestGroupConfig& row : rows) {
        if (!IsGroupLive(row.GroupId)) continue;
        if (GetTestGroupStateData(row.GroupId, row.Version) != nullptr) continue;
        // With odds of 0.25 a draw of 0.2 joins and 0.3 does not; odds of 1 admit everyone.
        bool joined = Draw(game->PlayerData->PlayerId, row.GroupId, row.Version) <= row.Odds;
        // An install five hours ago (18000 seconds) is inside the window, one seven hours ago
        // (25200) is not.
        if (row.NewPlayerOnly)
            joined =
                joined && Now() - game->PlayerData->InstallTimestamp <= kNewPlayerWindowSeconds;
        // A player who was in under an earlier version stays in.
        SetGroupAssignment(row.GroupId, joined || IsInGroup(row.GroupId));
    }
}

bool TestGroupManager::IsInGroup(const std::string& groupId) const {
    if (TestGroupStateData == nullptr) return false;
    const TestGroupConfig* row = FindRow(groupId);
    if (row != nullptr && Now() >= row->EndTimestamp) return false;
    // One record per group id: a new version replaces the old record.
    for (const game::TestGroupData& record : *TestGroupStateData)
        if (record.GroupId == groupId) return record.IsAssigned;
    return false;
}

void TestGroupManager::SetGroupAssignment(const std::string& groupId, bool assignment) {
    if (TestGroupStateData == nullptr) return;
    const TestGroupConfig row = GetTestGroupConfig(groupId);
    // The id asked for, also when the row is missing: a record under an
    // empty id would answer for no group.
    if (TestGroupData* record = GetTestGroupStateData(groupId, row.Version)) {
        record->IsAssigned = assignment;
    } else {
        // Dropping records of other versions first keeps one record per group, which IsInGroup
        // relies on when it takes the first match.
        std::erase_if(*TestGroupStateData,
                      [&](const TestGroupData& r) { return r.GroupId == groupId; });
        TestGroupData fresh;
        fresh.GroupId = groupId;
        fresh.Version = row.Version;
        fresh.IsAssigned = assignment;
        TestGroupStateData->push_back(fresh);
    }
    const std::string value = assignment ? "1" : "0";
    if (SetUserProperty)
        SetUserProperty(groupId, value);
    else if (Verbose)
        engine::Log::Info("Test group " + groupId + " = " + value);
}

const TestGroupConfig* TestGroupManager::FindRow(const std::string& groupId) const {
    if (game->Config == nullptr) return nullptr;
    // The pointer leads into the configuration's list, so it must not be kept across a
    // configuration change.
    for (const TestGroupConfig& row : game->Config->TestGroupConfigList)
        if (row.GroupId == groupId) return &row;
    return nullptr;
}

TestGroupConfig TestGroupManager::GetTestGroupConfig(const std::string& groupId) const {
    if (const TestGroupConfig* row = FindRow(groupId)) return *row;
    engine::Log::Error("TestGroupConfig not found for groupId: " + groupId);
    return {};
}

bool TestGroupManager::IsGroupLive(const std::string& groupId) const {
    const TestGroupConfig row = GetTestGroupConfig(groupId);
    const double now = Now();
    return now > row.StartTimestamp && now < row.EndTimestamp;
}

TestGroupData* TestGroupManager::GetTestGroupStateData(const std::string& groupId,
                                                       int32_t version) const {
    if (TestGroupStateData == nullptr) return nullptr;
    // The result points into the saved list and can be changed in place; adding or erasing records
    // may invalidate it.
    for (TestGroupData& record : *TestGroupStateData)
        if (record.GroupId == groupId && record.Version == version) return &record;
    return nullptr;
}

}  // namespace game
