/*
 * Decides whether a signed-in player may read, write or delete one document, or list a collection.
 * CheckAccess picks its rule by collection, judges the key and the sent field names, and leaves
 * the owner and permission columns of a stored document to CheckRow. With a null document only the
 * rules on collection, key and fields apply, so a caller can ask once before it reads the store
 * and again with the row in hand. A collection that matches no branch is refused.
 */
#include "server/access_rules.h"

#include <algorithm>
#include <cctype>

namespace server {
namespace {

AccessDecision Refuse(int status, std::string message) {
    AccessDecision d;
    d.status = status;
    d.message = std::move(message);
    return d;
}

AccessDecision Allow(Permission read, Permission write) {
    AccessDecision d;
    d.allowed = true;
    d.readPermission = read;
    d.writePermission = write;
    return d;
}

// A score's key is the owner's id, "-" and the player level.
bool IsOwnScoreKey(const std::string& userId, const std::string& key) {
    const std::string prefix = userId + "-";
    // For the user "ab12" the key "ab12-7" passes, while "ab12-" and "ab12-7x" fail. The size test
    // is needed because all_of is true for an empty range.
    if (!key.starts_with(prefix) || key.size() == prefix.size()) return false;
    return std::all_of(key.begin() + static_cast<std::ptrdiff_t>(prefix.size()), key.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The row's own permission columns, for documents that exist.
AccessDecision CheckRow(const std::string& userId, Operation operation,
                        const DocumentRecord* existing, AccessDecision allowed) {
    // Without a row there is no owner to compare, so the collection's own rule stands.
    if (existing == nullptr) return allowed;
    const bool owner = existing->owner == userId;
    if (operation == Operation::Read) {
        if (existing->readPermission == Permission::Public ||
            (existing->readPermission == Permission::Owner && owner))
            return allowed;
        return Refuse(403, "this document belongs to another player");
    }
    if (!owner) return Refuse(403, "this document belongs to another player");
    // Only a Write looks at this column; a Delete needs ownership alone.
    if (operation == Operation::Write && existing->writePermission != Permission::Owner)
        return Refuse(403, "this document is written by the server only");
    return allowed;
}

}  // namespace

const std::vector<std::string>& ServerOwnedScoreFields() {
    static const std::vector<std::string> fields = {"Score", "GlobalRank", "LevelRank"};
    return fields;
}

AccessDecision CheckAccess(const std::string& userId, Operation operation,
                           const std::string& collection, const std::string& key,
                           const DocumentRecord* existing, const std::vector<std::string>& fields) {
    if (collection == kCloudSaveCollection) {
        // One save per player, at the player's own id.
        if (key != userId) return Refuse(403, "a player's cloud save is theirs alone");
        return CheckRow(userId, operation, existing, Allow(Permission::Owner, Permission::Owner));
    }
    if (collection == kHighScoreCollection) {
        const AccessDecision allowed = Allow(Permission::Public, Permission::Owner);
        // Reads return before the own-key test, since a leaderboard shows other players' scores;
        // the row's read permission still decides.
        if (operation == Operation::Read) return CheckRow(userId, operation, existing, allowed);
        if (!IsOwnScoreKey(userId, key))
            return Refuse(403, "a player writes only their own scores (key: user id-level)");
        // One server-owned name refuses the whole write; the field is not quietly dropped.
        for (const std::string& field : ServerOwnedScoreFields())
            if (std::find(fields.begin(), fields.end(), field) != fields.end())
                return Refuse(403, "the field " + field + " is set by the server only");
        return CheckRow(userId, operation, existing, allowed);
    }
    if (collection == kRemoteRewardCollection) {
        if (operation == Operation::Write)
            return Refuse(403, "rewards are granted by the server only");
        // Rewards are addressed by their own ids: only the row tells whose.
        if (existing != nullptr && existing->owner != userId)
            return Refuse(403, "this reward belongs to another player");
        return CheckRow(userId, operation, existing, Allow(Permission::Owner, Permission::None));
    }
    return Refuse(403, "the collection '" + collection + "' is not open to players");
}

// `ownOnly` is set only together with an allowed answer; a refusal leaves the caller's value as it
// was.
AccessDecision CheckQuery(const std::string& collection, bool* ownOnly) {
    if (collection == kHighScoreCollection) {
        *ownOnly = false;
        return Allow(Permission::Public, Permission::Owner);
    }
    if (collection == kCloudSaveCollection || collection == kRemoteRewardCollection) {
        *ownOnly = true;
        return Allow(Permission::Owner, Permission::Owner);
    }
    return Refuse(403, "the collection '" + collection + "' is not open to players");
}

}  // namespace server
