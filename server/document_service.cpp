/*
 * Answers players' requests to sign in, to read, write and query documents and to change a display
 * name, each with an HTTP status and a JSON body. Authenticate turns a bearer header into the user
 * record that the other calls take. Put and Delete are rewritten as a Batch of one, so each write
 * goes through the same parsing, access checks and version rules before a single ApplyWrites.
 * Query answers a leaderboard from the store's ranked scores where it can, and otherwise lists the
 * collection, then filters and sorts it here.
 */
#include "server/document_service.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/crypto/crypto.h"
#include "server/access_rules.h"

namespace server {
namespace {

using nlohmann::json;

constexpr size_t kMaxBatchWrites = 500;
constexpr int64_t kDefaultQueryLimit = 100;
constexpr int64_t kMaxQueryLimit = 1000;

ApiAnswer Error(int status, const std::string& message) {
    return {status, ErrorJson(message)};
}

std::string Hex(const uint8_t* data, size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

std::optional<std::string> RandomHex(size_t bytes) {
    std::vector<uint8_t> raw(bytes);
    // The buffer starts as zeros, so a failed draw must not be used: every token or id made from
    // it would be the same.
    if (!platform::crypto::RandomBytes(raw.data(), raw.size())) return std::nullopt;
    return Hex(raw.data(), raw.size());
}

// Only this hash reaches the store, never the token. SignIn and Authenticate must both use it: if
// its form changed, tokens already handed out would no longer be found.
std::string TokenHash(const std::string& token) {
    const auto digest = platform::crypto::Sha256(token);
    return Hex(digest.data(), digest.size());
}

// "Bearer <token>", the token as sign-in hands it out (64 hex digits).
std::optional<std::string> BearerToken(const std::string& header) {
    const std::string prefix = "Bearer ";
    if (!header.starts_with(prefix)) return std::nullopt;
    std::string token = header.substr(prefix.size());
    // Anything sign-in could not have produced, upper-case digits included, is turned away before
    // it costs a store lookup.
    if (token.size() != 64 || !std::all_of(token.begin(), token.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        }))
        return std::nullopt;
    return token;
}

json DocumentJson(const DocumentRecord& d) {
    // The last argument makes the parser return a discarded value instead of throwing. That is no
    // object, so an unreadable body is shown as empty fields rather than failing the request.
    json fields = json::parse(d.body, nullptr, false);
    if (!fields.is_object()) fields = json::object();
    return {{"collection", d.collection}, {"key", d.key},
            {"owner", d.owner},           {"version", d.version},
            {"updatedAt", d.updatedAt},   {"fields", fields}};
}

std::vector<std::string> FieldNames(const json& fields) {
    std::vector<std::string> names;
    for (const auto& item : fields.items()) names.push_back(item.key());
    return names;
}

// -1, 0, 1; nullopt when the two cannot be compared (different kinds).
std::optional<int> Compare(const json& a, const json& b) {
    // Numbers of every kind are compared as doubles, so 3 equals 3.0. Strings go byte by byte,
    // which puts "10" before "9".
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.is_string() && b.is_string()) {
        const int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.is_boolean() && b.is_boolean())
        return static_cast<int>(a.get<bool>()) - static_cast<int>(b.get<bool>());
    // Nulls, lists and objects end up here too, even when both sides are of the same kind.
    return std::nullopt;
}

struct Filter {
    std::string field, op;
    json value;
};
struct Order {
    std::string field;
    bool descending = false;
};

bool Matches(const json& fields, const Filter& f) {
    // This test must come first: operator[] on a const json needs the key to be present. A missing
    // field fails every operator, as does a value that cannot be compared.
    if (!fields.contains(f.field)) return false;
    const std::optional<int> c = Compare(fields[f.field], f.value);
    if (!c) return false;
    if (f.op == "==") return *c == 0;
    if (f.op == "<") return *c < 0;
    if (f.op == "<=") return *c <= 0;
    if (f.op == ">") return *c > 0;
    // Query has already refused any operator outside the five, so only ">=" is left here.
    return *c >= 0;  // ">="
}

// One write of a batch as the client asked for it.
struct Requested {
    std::string op, collection, key;
    json fields = json::object();
    std::optional<int64_t> version;
};

// Checks the shape of one write and fills in a Requested; what the player may do is decided later,
// by CheckAccess. On nullopt `error` holds the text for the client, to which Batch adds the
// position of the write. `fields` stays an empty object for a delete, and `version` stays unset
// unless the client named one.
std::optional<Requested> ParseWrite(const json& w, std::string* error) {
    if (!w.is_object()) {
        *error = "each write is an object";
        return std::nullopt;
    }
    Requested r;
    for (const char* name : {"op", "collection", "key"})
        if (!w.contains(name) || !w[name].is_string()) {
            *error = std::string("a write needs the text \"") + name + "\"";
            return std::nullopt;
        }
    r.op = w["op"].get<std::string>();
    r.collection = w["collection"].get<std::string>();
    r.key = w["key"].get<std::string>();
    if (r.op != "set" && r.op != "merge" && r.op != "delete") {
        *error = "op is set, merge or delete, not '" + r.op + "'";
        return std::nullopt;
    }
    // Names are checked here and not in Put and Delete, since those pass through this function as
    // well.
    if (!DocumentService::ValidName(r.collection) || !DocumentService::ValidName(r.key)) {
        *error = "collection and key are 1 to 128 letters, digits, '-' or '_'";
        return std::nullopt;
    }
    if (r.op != "delete") {
        if (!w.contains("fields") || !w["fields"].is_object()) {
            *error = "a " + r.op + " needs \"fields\", an object";
            return std::nullopt;
        }
        r.fields = w["fields"];
    }
    if (w.contains("version")) {
        // The integer test comes before get, so that 1.5 is refused and not cut down to 1.
        if (!w["version"].is_number_integer() || w["version"].get<int64_t>() < 0) {
            *error = "version is a whole number, 0 for a document that must not exist yet";
            return std::nullopt;
        }
        r.version = w["version"].get<int64_t>();
    }
    return r;
}

// A leaderboard query the ranked scores can answer: filters and orders only
// on the fields the verifier indexes, with numbers, and at least one of them
// on a verified field, so that only verified documents could match anyway.
std::optional<ScoreQuery> RankedQuery(const std::vector<Filter>& filters,
                                      const std::vector<Order>& orders, int64_t limit) {
    auto column = [](const std::string& field) -> std::optional<ScoreColumn> {
        if (field == "PlayerLevel") return ScoreColumn::PlayerLevel;
        if (field == "Score") return ScoreColumn::Score;
        if (field == "GlobalRank") return ScoreColumn::GlobalRank;
        if (field == "LevelRank") return ScoreColumn::LevelRank;
        return std::nullopt;
    };
    ScoreQuery q;
    q.limit = limit;
    bool verifiedOnly = false;
    for (const Filter& f : filters) {
        const std::optional<ScoreColumn> c = column(f.field);
        // A nullopt is no error: Query then falls back to listing the collection. That happens for
        // an unindexed field, a value that is no number or a fourth filter.
        if (!c || !f.value.is_number() || q.filters.size() >= 3) return std::nullopt;
        // "==" matches none of the tests below and keeps this value.
        Comparison op = Comparison::Equal;
        if (f.op == "<") op = Comparison::Less;
        if (f.op == "<=") op = Comparison::LessOrEqual;
        if (f.op == ">") op = Comparison::Greater;
        if (f.op == ">=") op = Comparison::GreaterOrEqual;
        q.filters.push_back({*c, op, f.value.get<double>()});
        verifiedOnly = verifiedOnly || *c != ScoreColumn::PlayerLevel;
    }
    for (const Order& o : orders) {
        const std::optional<ScoreColumn> c = column(o.field);
        if (!c) return std::nullopt;
        q.orderBy.push_back({*c, o.descending});
        verifiedOnly = verifiedOnly || *c != ScoreColumn::PlayerLevel;
    }
    // A filter on PlayerLevel alone ends here, because scores the verifier has not seen could
    // match it too and the ranked answer would lack them. The same filter with an order on Score
    // goes through: that order sets `verifiedOnly`.
    if (!verifiedOnly) return std::nullopt;
    return q;
}

}  // namespace

std::string ErrorJson(const std::string& message) {
    return json{{"error", message}}.dump();
}

bool DocumentService::ValidName(const std::string& name) {
    // The limit is in bytes, which equal characters here because only ASCII passes.
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

DocumentService::DocumentService(Store& store, int64_t tokenLifetimeSeconds,
                                 std::function<int64_t()> now)
    : store_(store), tokenLifetime_(tokenLifetimeSeconds), now_(std::move(now)) {}

// Creates a player when the header is empty, and otherwise gives a known player a new token in
// place of the old one. A header that fails Authenticate is refused and does not fall through to a
// new account, so a client with an expired token must send no header to get in, and then gets a
// new id.
ApiAnswer DocumentService::SignIn(const std::string& authorization) {
    std::optional<std::string> token = RandomHex(32);
    if (!token) return Error(503, "the server has no random source");
    const std::string hash = TokenHash(*token);
    const int64_t now = now_();
    std::string error;
    UserRecord user;
    if (!authorization.empty()) {
        ApiAnswer refusal;
        std::optional<UserRecord> known = Authenticate(authorization, &refusal);
        if (!known) return refusal;
        // The old hash goes along with the new one, so the store knows which token is being
        // replaced.
        if (!store_.ReplaceToken(known->id, known->tokenHash, hash, now + tokenLifetime_, &error))
            return Error(503, "the store is unavailable; try again later");
        user = *known;
    } else {
        bool created = false;
        // A clash of random ids is all but impossible; a few tries cover it.
        for (int attempt = 0; attempt < 3 && !created; ++attempt) {
            // Only the id is drawn again in each attempt; the token and its hash stay the same. 16
            // bytes give an id of 32 hex digits, and the first 8 become the short id.
            std::optional<std::string> id = RandomHex(16);
            if (!id) return Error(503, "the server has no random source");
            user.id = *id;
            user.shortId = id->substr(0, 8);
            user.displayName = "Player " + user.shortId;
            user.tokenHash = hash;
            user.tokenExpiresAt = now + tokenLifetime_;
            user.createdAt = now;
            created = store_.CreateUser(user, &error);
        }
        if (!created) return Error(503, "the store is unavailable; try again later");
    }
    // The plain token leaves the server in this answer only; a client that loses it cannot ask for
    // it again.
    json answer = {{"userId", user.id},
                   {"shortId", user.shortId},
                   {"displayName", user.displayName},
                   {"token", *token},
                   {"expiresAt", now + tokenLifetime_}};
    return {200, answer.dump()};
}

// Returns the user, or nullopt with `refusal` filled in; `refusal` must not be null and is left
// alone on success. A store failure answers 503 and not 401, so that a client does not take an
// outage for a bad token and throw its token away.
std::optional<UserRecord> DocumentService::Authenticate(const std::string& authorization,
                                                        ApiAnswer* refusal) {
    if (authorization.empty()) {
        *refusal = Error(401, "sign in first: the request has no bearer token");
        return std::nullopt;
    }
    std::optional<std::string> token = BearerToken(authorization);
    if (!token) {
        *refusal = Error(401, "the token is not valid");
        return std::nullopt;
    }
    std::string error;
    std::optional<UserRecord> user = store_.FindUserByTokenHash(TokenHash(*token), &error);
    if (!user) {
        *refusal = error.empty() ? Error(401, "the token is not valid")
                                 : Error(503, "the store is unavailable; try again later");
        return std::nullopt;
    }
    // The moment of expiry already counts as expired: with a lifetime of 3600, a token issued at
    // 1000 works at 4599 and is refused at 4600.
    if (user->tokenExpiresAt <= now_()) {
        *refusal = Error(401, "the token has expired; sign in again");
        return std::nullopt;
    }
    return user;
}

ApiAnswer DocumentService::Get(const UserRecord& user, const std::string& collection,
                               const std::string& key) {
    if (!ValidName(collection) || !ValidName(key))
        return Error(400, "collection and key are 1 to 128 letters, digits, '-' or '_'");
    // The rules that need no row come first, so that a refusal never tells
    // whether another player's document exists.
    AccessDecision early = CheckAccess(user.id, Operation::Read, collection, key, nullptr, {});
    if (!early.allowed) return Error(early.status, early.message);
    std::string error;
    std::optional<DocumentRecord> doc = store_.GetDocument(collection, key, &error);
    if (!doc) {
        // An empty `error` tells a missing document (404) from a failed read (503).
        if (!error.empty()) return Error(503, "the store is unavailable; try again later");
        return Error(404, "no document " + collection + "/" + key);
    }
    // The second check sees the row, so its owner and read permission count now.
    AccessDecision d = CheckAccess(user.id, Operation::Read, collection, key, &*doc, {});
    if (!d.allowed) return Error(d.status, d.message);
    return {200, DocumentJson(*doc).dump()};
}

// Builds the write that Batch expects from the route's collection and key and the body's "merge",
// "fields" and "version". Fields and version are passed on unchecked, because ParseWrite judges
// them; only "merge" is checked here, since it is turned into the op. A body that names its own
// collection or key has no effect.
ApiAnswer DocumentService::Put(const UserRecord& user, const std::string& collection,
                               const std::string& key, const std::string& body) {
    json request = json::parse(body, nullptr, false);
    if (!request.is_object()) return Error(400, "the body is not a JSON object");
    json write = {{"op", "set"}, {"collection", collection}, {"key", key}};
    if (request.contains("merge")) {
        if (!request["merge"].is_boolean()) return Error(400, "merge is true or false");
        if (request["merge"].get<bool>()) write["op"] = "merge";
    }
    if (request.contains("fields")) write["fields"] = request["fields"];
    if (request.contains("version")) write["version"] = request["version"];
    ApiAnswer answer = Batch(user, json{{"writes", json::array({write})}}.dump());
    if (answer.status != 200) return answer;
    json result = json::parse(answer.body, nullptr, false);
    // The batch held one write, so its new version is the first in the list.
    return {200, json{{"version", result["versions"][0]}}.dump()};
}

// Without `version` the delete goes to the store with no version condition.
ApiAnswer DocumentService::Delete(const UserRecord& user, const std::string& collection,
                                  const std::string& key, std::optional<int64_t> version) {
    json write = {{"op", "delete"}, {"collection", collection}, {"key", key}};
    if (version) write["version"] = *version;
    ApiAnswer answer = Batch(user, json{{"writes", json::array({write})}}.dump());
    if (answer.status != 200) return answer;
    return {200, json{{"deleted", true}}.dump()};
}

// Prepares all the writes first and hands them to the store in one call, so that a bad or refused
// write anywhere in the list returns before anything is stored. Each one is parsed, checked for a
// repeated address, checked for access without and then with the stored row, merged if need be,
// and given the version it depends on.
ApiAnswer DocumentService::Batch(const UserRecord& user, const std::string& body) {
    json request = json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("writes") || !request["writes"].is_array())
        return Error(400, "the body is {\"writes\": [...]}");
    const json& list = request["writes"];
    if (list.empty() || list.size() > kMaxBatchWrites)
        return Error(400, "a batch holds 1 to " + std::to_string(kMaxBatchWrites) + " writes");

    std::vector<DocumentWrite> writes;
    std::set<std::pair<std::string, std::string>> addressed;
    for (size_t i = 0; i < list.size(); ++i) {
        // Names the failing write, counted from 0, but only where there are several: the callers
        // of Put and Delete never sent a list.
        const std::string where = list.size() > 1 ? "write " + std::to_string(i) + ": " : "";
        std::string error;
        std::optional<Requested> r = ParseWrite(list[i], &error);
        if (!r) return Error(400, where + error);
        // A second write would be checked against the state before the first.
        if (!addressed.emplace(r->collection, r->key).second)
            return Error(400, where + "a batch writes each document once");
        const Operation op = r->op == "delete" ? Operation::Delete : Operation::Write;
        const std::vector<std::string> names = FieldNames(r->fields);
        // Asked before the read, so that a forbidden collection, key or field is refused without a
        // store lookup.
        AccessDecision early = CheckAccess(user.id, op, r->collection, r->key, nullptr, names);
        if (!early.allowed) return Error(early.status, where + early.message);
        std::optional<DocumentRecord> existing = store_.GetDocument(r->collection, r->key, &error);
        if (!existing && !error.empty())
            return Error(503, "the store is unavailable; try again later");
        AccessDecision d =
            CheckAccess(user.id, op, r->collection, r->key, existing ? &*existing : nullptr, names);
        if (!d.allowed) return Error(d.status, where + d.message);

        DocumentWrite w;
        w.remove = op == Operation::Delete;
        w.document.collection = r->collection;
        w.document.key = r->key;
        // This cannot take a document over from another player: for an existing row, CheckAccess
        // has let only its owner come this far.
        w.document.owner = user.id;
        w.document.readPermission = d.readPermission;
        w.document.writePermission = d.writePermission;
        w.expectedVersion = r->version;
        if (!w.remove) {
            // `merged` starts empty, so a set drops the stored fields it does not send, while a
            // merge starts from the stored ones.
            json merged = json::object();
            if (existing) {
                json stored = json::parse(existing->body, nullptr, false);
                if (stored.is_object()) {
                    if (r->op == "merge") {
                        merged = stored;
                    } else if (r->collection == kHighScoreCollection) {
                        // A whole-score set from the game keeps what the
                        // verifier wrote: the game never sends those fields.
                        for (const std::string& field : ServerOwnedScoreFields())
                            if (stored.contains(field)) merged[field] = stored[field];
                    }
                }
            }
            // Sent fields win, at the top level only: {"a":1,"b":2} merged with {"b":3} gives
            // {"a":1,"b":3}, but a nested object is replaced whole. For scores the kept server
            // fields survive, since CheckAccess has refused any write that names them.
            for (const auto& item : r->fields.items()) merged[item.key()] = item.value();
            w.document.body = merged.dump();
            // What was merged into must still be there when it is written.
            if (!w.expectedVersion) w.expectedVersion = existing ? existing->version : 0;
            // A merge sent without a version over a document at version 4 expects 4, so a write by
            // someone else in between ends in a conflict and is not lost; with no document it
            // expects 0. A plain set drops that condition, except for an existing score, whose
            // kept fields could be stale by the time they are written.
            if (r->op == "set" && !r->version) {
                // A plain set replaces whatever is there; only the fields the
                // server keeps needed the read.
                w.expectedVersion = r->collection == kHighScoreCollection && existing
                                        ? std::optional<int64_t>(existing->version)
                                        : std::nullopt;
            }
        }
        writes.push_back(std::move(w));
    }

    std::string error;
    WriteResult result = store_.ApplyWrites(writes, now_(), &error);
    // The store reports which write clashed, and the client is told to read again; a retry with
    // the same version would clash again.
    if (result.outcome == WriteResult::Outcome::Conflict) {
        const std::string where =
            list.size() > 1 ? "write " + std::to_string(result.conflictIndex) + ": " : "";
        return Error(409, where +
                              "the document has changed since the version named; read it "
                              "again and retry; nothing was written");
    }
    if (result.outcome != WriteResult::Outcome::Applied)
        return Error(503, "the store is unavailable; nothing was written");
    return {200, json{{"versions", result.versions}}.dump()};
}

ApiAnswer DocumentService::SetDisplayName(const UserRecord& user, const std::string& body) {
    json request = json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("displayName") ||
        !request["displayName"].is_string())
        return Error(400, "the body is {\"displayName\": \"...\"}");
    const std::string name = request["displayName"].get<std::string>();
    // Characters, not bytes: a UTF-8 lead byte starts each one.
    size_t characters = 0;
    // The bytes are unsigned, so the parts of a UTF-8 character are not taken for control
    // characters. Continuation bytes have the form 10xxxxxx and are not counted: "é" is c3 a9, of
    // which only c3 counts, so the length is 1.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return Error(400, "a name has no control characters");
        if ((c & 0xc0) != 0x80) ++characters;
    }
    // The test for zero characters must stay first, because front and back need a string that is
    // not empty.
    if (characters == 0 || characters > 24 || name.front() == ' ' || name.back() == ' ')
        return Error(400, "a name is 1 to 24 characters, without spaces at either end");
    std::string error;
    if (!store_.SetDisplayName(user.id, name, &error))
        return Error(503, "the store is unavailable; try again later");
    return {200, json{{"displayName", name}}.dump()};
}

// Checks the whole request before it touches the store, then takes one of two ways: the ranked
// scores, where the store filters, orders and limits, or a listing of the collection, where that
// work is done here. An empty or absent "where" keeps every readable document, and without
// "orderBy" the listing's own order stays.
ApiAnswer DocumentService::Query(const UserRecord& user, const std::string& body) {
    json request = json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("collection") ||
        !request["collection"].is_string())
        return Error(400, "a query is {\"collection\": ..., \"where\": [...], ...}");
    const std::string collection = request["collection"].get<std::string>();
    // Starts at the narrow choice, so that only an explicit answer from CheckQuery widens the
    // listing to other players' documents.
    bool ownOnly = true;
    AccessDecision d = CheckQuery(collection, &ownOnly);
    if (!d.allowed) return Error(d.status, d.message);

    std::vector<Filter> filters;
    if (request.contains("where")) {
        if (!request["where"].is_array()) return Error(400, "where is a list of filters");
        for (const json& f : request["where"]) {
            if (!f.is_object() || !f.contains("field") || !f["field"].is_string() ||
                !f.contains("op") || !f["op"].is_string() || !f.contains("value"))
                return Error(400, "a filter is {\"field\", \"op\", \"value\"}");
            const std::string op = f["op"].get<std::string>();
            if (op != "==" && op != "<" && op != "<=" && op != ">" && op != ">=")
                return Error(400, "a filter's op is ==, <, <=, > or >=, not '" + op + "'");
            filters.push_back({f["field"].get<std::string>(), op, f["value"]});
        }
    }
    std::vector<Order> orders;
    if (request.contains("orderBy")) {
        if (!request["orderBy"].is_array()) return Error(400, "orderBy is a list");
        for (const json& o : request["orderBy"]) {
            if (!o.is_object() || !o.contains("field") || !o["field"].is_string())
                return Error(400, "an order is {\"field\", \"direction\"}");
            Order order{o["field"].get<std::string>(), false};
            if (o.contains("direction")) {
                if (!o["direction"].is_string() ||
                    (o["direction"] != "asc" && o["direction"] != "desc"))
                    return Error(400, "direction is asc or desc");
                // Ascending unless "desc" is given.
                order.descending = o["direction"] == "desc";
            }
            orders.push_back(order);
        }
    }
    int64_t limit = kDefaultQueryLimit;
    if (request.contains("limit")) {
        // The type is tested before the value is read as an integer; 1 and 1000 are both accepted.
        if (!request["limit"].is_number_integer() || request["limit"].get<int64_t>() < 1 ||
            request["limit"].get<int64_t>() > kMaxQueryLimit)
            return Error(400, "limit is 1 to " + std::to_string(kMaxQueryLimit));
        limit = request["limit"].get<int64_t>();
    }

    std::string error;
    if (collection == kHighScoreCollection) {
        if (std::optional<ScoreQuery> ranked = RankedQuery(filters, orders, limit)) {
            std::optional<std::vector<DocumentRecord>> found =
                store_.QueryRankedScores(*ranked, &error);
            if (!found) return Error(503, "the store is unavailable; try again later");
            json documents = json::array();
            for (const DocumentRecord& doc : *found) documents.push_back(DocumentJson(doc));
            return {200, json{{"documents", documents}}.dump()};
        }
    }
    // For a collection of private documents the store is asked for this user's rows only; for
    // scores it is asked for everyone's.
    std::optional<std::vector<DocumentRecord>> all = store_.ListDocuments(
        collection, ownOnly ? std::optional<std::string>(user.id) : std::nullopt, &error);
    if (!all) return Error(503, "the store is unavailable; try again later");
    // `record` points into `all`, which must therefore stay alive and unchanged until the answer
    // has been built.
    struct Hit {
        const DocumentRecord* record;
        json fields;
    };
    std::vector<Hit> hits;
    for (const DocumentRecord& doc : *all) {
        json fields = json::parse(doc.body, nullptr, false);
        if (!fields.is_object()) continue;
        // Each row is checked as in Get, so a score that its row does not make public stays out of
        // other players' results, without an error.
        if (!CheckAccess(user.id, Operation::Read, collection, doc.key, &doc, {}).allowed) continue;
        bool keep = true;
        for (const Filter& f : filters) keep = keep && Matches(fields, f);
        // A document without an ordered field has no place in the order.
        for (const Order& o : orders) keep = keep && fields.contains(o.field);
        if (keep) hits.push_back({&doc, std::move(fields)});
    }
    std::stable_sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
        for (const Order& o : orders) {
            // Both lookups rely on the filter above, which dropped documents without an ordered
            // field. A tie moves on to the next order, and a tie in all of them keeps the
            // listing's order, thanks to the stable sort.
            const std::optional<int> c = Compare(a.fields[o.field], b.fields[o.field]);
            if (!c || *c == 0) continue;
            return o.descending ? *c > 0 : *c < 0;
        }
        return false;
    });
    json documents = json::array();
    // The limit is applied after the sort, so the client gets the first entries of the whole order
    // and not a sorted piece of the listing.
    for (size_t i = 0; i < hits.size() && static_cast<int64_t>(i) < limit; ++i)
        documents.push_back(DocumentJson(*hits[i].record));
    return {200, json{{"documents", documents}}.dump()};
}

}  // namespace server
