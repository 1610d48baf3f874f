#pragma once
// Who may do what with the players' documents: the one place that decides,
// from the signed-in user alone (never from anything else the request says).
// Every document route asks here before it reads or writes the store.

#include <string>
#include <vector>

#include "server/store.h"

namespace server {

inline constexpr const char* kCloudSaveCollection = "cloud-save";
inline constexpr const char* kHighScoreCollection = "high-score";
inline constexpr const char* kRemoteRewardCollection = "remote-reward";

enum class Operation { Read, Write, Delete };

struct AccessDecision {
    bool allowed = false;
    /// The HTTP status of a refusal (403, 404), 0 when allowed.
    int status = 0;
    std::string message;
    /// The permissions a document written now is stored with.
    Permission readPermission = Permission::Owner;
    Permission writePermission = Permission::Owner;
};

/// Decides whether `userId` may do `operation` on the document at
/// (collection, key). `existing` is the stored document (null when there is
/// none); `fields` the top-level field names a write sends.
AccessDecision CheckAccess(const std::string& userId, Operation operation,
                           const std::string& collection, const std::string& key,
                           const DocumentRecord* existing, const std::vector<std::string>& fields);

/// For a query: whether the collection may be listed, and then whether only
/// the user's own documents may be (`ownOnly`).
AccessDecision CheckQuery(const std::string& collection, bool* ownOnly);

/// Fields of a score that only the server's verifier writes.
const std::vector<std::string>& ServerOwnedScoreFields();

}  // namespace server
