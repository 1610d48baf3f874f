#pragma once
// The players' side of the server, apart from HTTP: anonymous sign-in with
// bearer tokens, and the document API (get, set, merge, delete, queries and
// batches) with every access decided by server/access_rules.h. Each call
// answers with an HTTP status and a JSON body; refusals carry
// {"error": "..."} with a sentence a developer can act on.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/store.h"

namespace server {

struct ApiAnswer {
    int status = 200;
    /// JSON text.
    std::string body;
};

class DocumentService {
public:
    /// `store` is not owned and outlives the service. `now` gives Unix
    /// seconds (the tests' clock may differ).
    DocumentService(Store& store, int64_t tokenLifetimeSeconds, std::function<int64_t()> now);

    /// POST /v1/auth/anonymous. Without a token: a new player. With the
    /// player's valid token: the same player and a fresh token (the old one
    /// stops working), so an installation keeps its identity while it
    /// starts now and then.
    ApiAnswer SignIn(const std::string& authorization);
    /// The player that the Authorization header's token names, or nullopt
    /// with `refusal` (401, or 503 when the store fails).
    std::optional<UserRecord> Authenticate(const std::string& authorization, ApiAnswer* refusal);

    ApiAnswer Get(const UserRecord& user, const std::string& collection, const std::string& key);
    /// PUT: {"fields": {...}, "merge": bool, "version": n}.
    ApiAnswer Put(const UserRecord& user, const std::string& collection, const std::string& key,
                  const std::string& body);
    ApiAnswer Delete(const UserRecord& user, const std::string& collection, const std::string& key,
                     std::optional<int64_t> version);
    /// {"collection", "where": [{"field", "op", "value"}], "orderBy":
    /// [{"field", "direction"}], "limit"}.
    ApiAnswer Query(const UserRecord& user, const std::string& body);
    /// {"writes": [{"op": "set"|"merge"|"delete", "collection", "key",
    /// "fields", "version"}]}: all applied, or none.
    ApiAnswer Batch(const UserRecord& user, const std::string& body);

    /// PUT /v1/profile: {"displayName": "..."}, 1 to 24 characters without
    /// control characters; the name the leaderboard shows.
    ApiAnswer SetDisplayName(const UserRecord& user, const std::string& body);

    /// Collection and key names: letters, digits, "-" and "_", 1 to 128.
    static bool ValidName(const std::string& name);

private:
    Store& store_;
    int64_t tokenLifetime_;
    std::function<int64_t()> now_;
};

/// {"error": message} as JSON text.
std::string ErrorJson(const std::string& message);

}  // namespace server
