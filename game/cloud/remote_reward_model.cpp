/*
 * Credits reward documents from the server to the player exactly through a local record. A check
 * queries the documents, drops records whose document is gone, and settles each remaining one:
 * credit the resources, record key, version and totals, save, delete the document, then forget the
 * record. That order lets a start interrupted at some step be continued by the next check. Each
 * change to the record is made in the saved player data, so it is stored with the resources it
 * accounts for.
 */
#include "game/cloud/remote_reward_model.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/log.h"
#include "game/cloud/cloud_manager.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/persistence/persistence_manager.h"
#include "game/ui/tooltip_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/util/enum_traits.h"

namespace game {

namespace {

constexpr const char* kCollection = "remote-reward";

// Takes a whole number or a string that is entirely one: 12 and "12" both give 12, while "12x",
// 1.5 and an empty string give nothing.
std::optional<int32_t> ParseAmount(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        // Checked before the cast, which would not keep the value: 3000000000 gives no amount.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Only a type's name: a field called "3" is not a reward.
std::optional<ResourceType> ParseType(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || name[0] == '-')
        return std::nullopt;
    return EnumParse<ResourceType>(name);
}

// The parsed form of one entry in CreditedRemoteRewards, with the full totals credited so far, not
// the last addition.
struct Recorded {
    std::string key;
    int64_t version = 0;
    std::map<ResourceType, int64_t> amounts;
};

// Reads what Entry writes: a head of key@version, then type=amount items separated by spaces. An
// entry without a readable head gives nothing, and PruneSettled then removes it.
std::optional<Recorded> ParseEntry(const std::string& entry) {
    std::istringstream in(entry);
    std::string head;
    in >> head;
    // Searches from the end, so a key may contain the sign itself: a@b@7 is key a@b at version 7.
    const size_t at = head.rfind('@');
    if (at == std::string::npos) return std::nullopt;
    Recorded r;
    r.key = head.substr(0, at);
    const std::string version = head.substr(at + 1);
    if (std::from_chars(version.data(), version.data() + version.size(), r.version).ec !=
        std::errc())
        return std::nullopt;
    for (std::string item; in >> item;) {
        const size_t eq = item.find('=');
        // An item that can't be read is skipped and the rest of the entry still counts.
        if (eq == std::string::npos) continue;
        const std::optional<ResourceType> type = ParseType(item.substr(0, eq));
        int64_t amount = 0;
        const std::string text = item.substr(eq + 1);
        if (type &&
            std::from_chars(text.data(), text.data() + text.size(), amount).ec == std::errc())
            r.amounts[*type] = amount;
    }
    return r;
}

// The format is stored in the save, so a change here must go with one in ParseEntry, or older
// records are no longer recognised.
std::string Entry(const std::string& key, int64_t version,
                  const std::map<ResourceType, int64_t>& amounts) {
    std::string entry = key + "@" + std::to_string(version);
    for (const auto& [type, amount] : amounts)
        entry += " " + std::string(EnumName(type)) + "=" + std::to_string(amount);
    return entry;
}

}  // namespace

void RemoteRewardModel::CheckRemoteRewards() {
    if (manager == nullptr || !manager->IsSignedIn()) return;
    ++pending;
    // Every reward document of the player, whatever key the operators used.
    const nlohmann::json query = {{"collection", kCollection}};
    manager->Call("POST", "/v1/query", query.dump(), [this](const CloudResult& result) {
        // Lowered before any return, so that a failed or malformed answer doesn't leave the call
        // counted as pending.
        --pending;
        if (!manager->IsTaskSuccessful(result)) {
            engine::Log::Info("Task unsuccessful. " + result.body);
            return;
        }
        // Parsing without exceptions yields a discarded value for bad JSON, which fails the object
        // test below.
        const nlohmann::json answer = nlohmann::json::parse(result.body, nullptr, false);
        if (!answer.is_object() || !answer.contains("documents") || !answer["documents"].is_array())
            return;
        PruneSettled(answer["documents"]);
        for (const nlohmann::json& doc : answer["documents"]) {
            // One malformed document is passed over without holding up the others.
            if (!doc.is_object() || !doc.contains("key") || !doc["key"].is_string() ||
                !doc.contains("version") || !doc["version"].is_number_integer() ||
                !doc.contains("fields") || !doc["fields"].is_object())
                continue;
            const std::string key = doc["key"].get<std::string>();
            // A false answer from Continue abandons the remaining documents too, not just this
            // one.
            if (!Continue(Step::Read, key)) return;
            Settle(key, doc["version"].get<int64_t>(), doc["fields"].dump());
        }
    });
}

// Runs only after a successful query with a document array; a failed call must not look like an
// empty server, or records still needed against double credit would be lost.
void RemoteRewardModel::PruneSettled(const nlohmann::json& documents) {
    if (game == nullptr || game->PersistenceManager == nullptr ||
        !game->PersistenceManager->GameData)
        return;
    // A recorded reward the server no longer holds was deleted by a start
    // that stopped before it could forget it.
    std::vector<std::string>& credited =
        game->PersistenceManager->GameData->PlayerData.CreditedRemoteRewards;
    const size_t before = credited.size();
    std::erase_if(credited, [&](const std::string& entry) {
        const std::optional<Recorded> r = ParseEntry(entry);
        return !r || std::none_of(documents.begin(), documents.end(), [&](const nlohmann::json& d) {
            return d.is_object() && d.contains("key") && d["key"] == r->key;
        });
    });
    // Saves only when something was removed.
    if (credited.size() != before) game->PersistenceManager->SaveGame();
}

void RemoteRewardModel::Settle(const std::string& key, int64_t version,
                               const std::string& fieldsJson) {
    if (game == nullptr || game->PersistenceManager == nullptr ||
        !game->PersistenceManager->GameData)
        return;
    std::vector<std::string>& credited =
        game->PersistenceManager->GameData->PlayerData.CreditedRemoteRewards;
    const nlohmann::json fields = nlohmann::json::parse(fieldsJson, nullptr, false);
    std::map<ResourceType, int64_t> rewards;
    for (const auto& item : fields.items()) {
        const std::optional<ResourceType> type = ParseType(item.key());
        const std::optional<int32_t> amount = ParseAmount(item.value());
        // Fields that aren't a resource type with a readable amount are ignored, so a document may
        // carry other fields beside its rewards.
        if (type && amount) rewards[*type] += *amount;
    }

    auto recordedAt = std::find_if(credited.begin(), credited.end(), [&](const std::string& e) {
        const std::optional<Recorded> r = ParseEntry(e);
        return r && r->key == key;
    });
    std::optional<Recorded> recorded;
    if (recordedAt != credited.end()) recorded = ParseEntry(*recordedAt);
    // The resources are already in the save, so only the delete is repeated.
    if (recorded && recorded->version == version) {
        // Credited by an earlier start that stopped before the delete.
        Delete(key, version, *recordedAt);
        return;
    }
    // Nothing we can credit: left for the operators to mend.
    if (rewards.empty()) return;

    // The operators add to a waiting document; what an earlier start
    // credited from it is not credited again.
    // A lower version is a new document after our delete went through.
    const bool grown = recorded && version > recorded->version;
    // Holds just the part not yet credited. With 5 of a type recorded at version 3 and 8 in the
    // document at version 4, 3 are awarded; a type absent from the record counts from 0. Without
    // growth the whole amount is awarded, and an amount of 0 or less gives nothing.
    std::map<ResourceType, int64_t> awarded;
    for (const auto& [type, amount] : rewards) {
        const int64_t before = grown ? recorded->amounts[type] : 0;
        if (amount > before) awarded[type] = amount - before;
    }
    // Credited and recorded together, so that any save holds both or neither.
    for (const auto& [type, amount] : awarded)
        game->IncrementResource(type, static_cast<int32_t>(amount));
    // Records the document's totals, not the difference: after the example above it says 8, so a
    // later 10 awards 2.
    const std::string entry = Entry(key, version, rewards);
    // Replacing the old entry keeps one record per key.
    if (recordedAt != credited.end())
        *recordedAt = entry;
    else
        credited.push_back(entry);
    if (!awarded.empty() && game->UIManager != nullptr && game->UIManager->TooltipDialog != nullptr)
        game->UIManager->TooltipDialog->ShowString(AwardMessage(awarded));
    if (!Continue(Step::Credited, key)) return;
    // The save must precede the delete. Stopped between the two, the next check finds the same
    // version recorded and only deletes; with the order reversed, the reward could be gone from
    // the server and missing from the save.
    game->PersistenceManager->SaveGame();
    if (!Continue(Step::Saved, key)) return;
    Delete(key, version, entry);
}

void RemoteRewardModel::Delete(const std::string& key, int64_t version, const std::string& entry) {
    ++pending;
    // Only the version that was credited: a grant added since stays on the
    // server for the next start, which credits the difference.
    manager->Call(
        "DELETE",
        "/v1/documents/" + std::string(kCollection) + "/" + key +
            "?version=" + std::to_string(version),
        "", [this, key, entry](const CloudResult& result) {
            --pending;
            // The version no longer matches. The new check reads the documents again, and the
            // record still held makes Settle award only the increase.
            if (result.status == 409) {
                // Granted more since the read: settle the new version now.
                CheckRemoteRewards();
                return;
            }
            // A 404 counts as done, since the document is already gone. After another failure the
            // record stays, so the next check tries the delete again.
            if (!result.ok && result.status != 404) {
                manager->IsTaskSuccessful(result);
                return;
            }
            if (!Continue(Step::Deleted, key)) return;
            if (game->PersistenceManager == nullptr || !game->PersistenceManager->GameData) return;
            std::vector<std::string>& credited =
                game->PersistenceManager->GameData->PlayerData.CreditedRemoteRewards;
            // Removes by the full text, so an entry rewritten for a newer version in the meantime
            // is kept. If this removal never reaches the save, PruneSettled makes up for it.
            credited.erase(std::remove(credited.begin(), credited.end(), entry), credited.end());
            game->PersistenceManager->SaveGame();
        });
}

// One line per resource, with the configured singular for exactly 1 and the plural otherwise. The
// enum's name stands in when the type has no config entry.
std::string RemoteRewardModel::AwardMessage(const std::map<ResourceType, int64_t>& awarded) const {
    std::string message;
    for (const auto& [type, amount] : awarded) {
        std::string name = std::string(EnumName(type));
        if (game != nullptr && game->Config != nullptr) {
            auto found = game->Config->ResourcesConfigDict.find(type);
            if (found != game->Config->ResourcesConfigDict.end())
                name = amount == 1 ? found->second.Name : found->second.NamePlural;
        }
        if (!message.empty()) message += "\n";
        message += "You received " + std::to_string(amount) + " " + name;
    }
    return message;
}

}  // namespace game
