#pragma once
// The server's storage, behind one interface with two implementations:
// SQLite in a file (the default: embedded, nothing to install) and PostgreSQL
// by a postgresql:// URL, for more than one server process on one database.
// Both run the same schema migrations (server/migrations.h). Every value
// reaches SQL as a bound parameter, never as text pasted into a statement.
//
// A store is used from the HTTP server's worker threads; implementations
// serialise their calls themselves.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// A signed-in player. The token itself is never stored: only its SHA-256.
struct UserRecord {
    std::string id;
    /// The first 8 characters of `id`; what players and operators quote.
    std::string shortId;
    std::string displayName;
    /// Lowercase hexadecimal SHA-256 of the token.
    std::string tokenHash;
    /// Unix seconds after which the token is refused.
    int64_t tokenExpiresAt = 0;
    int64_t createdAt = 0;
};

/// Who may read or write a document; checked against the signed-in user.
enum class Permission : int64_t { None = 0, Owner = 1, Public = 2 };

/// One stored document: a JSON object (`body`) with its address and version.
struct DocumentRecord {
    std::string collection;
    std::string key;
    std::string owner;
    std::string body;
    Permission readPermission = Permission::Owner;
    Permission writePermission = Permission::Owner;
    /// 1 after the first write, one more after every write.
    int64_t version = 0;
    int64_t updatedAt = 0;
};

/// One write of a batch, already allowed by the access rules.
struct DocumentWrite {
    bool remove = false;
    DocumentRecord document;  // its version is ignored
    /// The version the writer read: 0 for "must not exist yet", nullopt for
    /// "whatever is there".
    std::optional<int64_t> expectedVersion;
};

struct WriteResult {
    enum class Outcome { Applied, Conflict, Failed };
    Outcome outcome = Outcome::Failed;
    /// Applied: each write's new version (0 for a removal).
    std::vector<int64_t> versions;
    /// Conflict: the first write whose version did not match.
    size_t conflictIndex = 0;
};

/// One verified score as the verifier ranked it: the index the leaderboard's
/// queries read instead of every score document.
struct RankedScore {
    std::string key;
    std::string owner;
    int32_t playerLevel = 0;
    double score = 0;
    /// 1 for the best score of all, and of its level.
    int64_t globalRank = 0;
    int64_t levelRank = 0;
};

/// What a ranked-score query may filter and order on.
enum class ScoreColumn { PlayerLevel, Score, GlobalRank, LevelRank };
enum class Comparison { Equal, Less, LessOrEqual, Greater, GreaterOrEqual };
struct ScoreFilter {
    ScoreColumn column = ScoreColumn::Score;
    Comparison op = Comparison::Equal;
    double value = 0;
};
struct ScoreOrder {
    ScoreColumn column = ScoreColumn::GlobalRank;
    bool descending = false;
};
struct ScoreQuery {
    std::vector<ScoreFilter> filters;
    std::vector<ScoreOrder> orderBy;
    int64_t limit = 100;
};

/// One published configuration text of a channel ("production" or "developer").
struct ConfigRecord {
    std::string text;
    /// The validator clients send back in If-None-Match (quoted, as sent).
    std::string etag;
    int32_t version = 0;
    /// Unix seconds.
    int64_t publishedAt = 0;
};

class Store {
public:
    virtual ~Store() = default;

    /// "sqlite" or "postgresql", for logs and the health answer.
    virtual const char* Kind() const = 0;
    /// Brings the schema up to the newest migration. False with `error` set
    /// when the database refuses.
    virtual bool Migrate(std::string* error) = 0;
    /// The schema's migration level (0 before the first).
    virtual std::optional<int> SchemaVersion(std::string* error) = 0;
    /// Whether the database answers; for the health endpoint.
    virtual bool Ping(std::string* error) = 0;

    /// The channel's published text; nullopt when none was published (and no
    /// error) or when the database failed (`error` set).
    virtual std::optional<ConfigRecord> GetConfig(const std::string& channel,
                                                  std::string* error) = 0;
    /// Only the channel's validator: the cheap question asked on every
    /// request, so that the text itself is read only when it has changed.
    virtual std::optional<std::string> GetConfigEtag(const std::string& channel,
                                                     std::string* error) = 0;
    /// Publishes `record` for the channel, replacing the one before.
    virtual bool PutConfig(const std::string& channel, const ConfigRecord& record,
                           std::string* error) = 0;

    /// Adds a user; false when the database refuses, also when the id, short
    /// id or token hash is taken (the caller draws new ones).
    virtual bool CreateUser(const UserRecord& user, std::string* error) = 0;
    /// The user whose token has this hash; nullopt when none (no error) or
    /// when the database failed (`error` set).
    virtual std::optional<UserRecord> FindUserByTokenHash(const std::string& hash,
                                                          std::string* error) = 0;
    virtual std::optional<UserRecord> FindUserByShortId(const std::string& shortId,
                                                        std::string* error) = 0;
    virtual std::optional<UserRecord> FindUserById(const std::string& id, std::string* error) = 0;
    /// Replaces the user's token, only while its hash is still `oldHash`.
    virtual bool ReplaceToken(const std::string& userId, const std::string& oldHash,
                              const std::string& newHash, int64_t expiresAt,
                              std::string* error) = 0;

    /// The document at (collection, key), whoever owns it.
    virtual std::optional<DocumentRecord> GetDocument(const std::string& collection,
                                                      const std::string& key,
                                                      std::string* error) = 0;
    /// Every document of the collection (only `owner`'s when given), by key.
    virtual std::optional<std::vector<DocumentRecord>> ListDocuments(
        const std::string& collection, const std::optional<std::string>& owner,
        std::string* error) = 0;
    /// Applies every write in one transaction, or none of them.
    virtual WriteResult ApplyWrites(const std::vector<DocumentWrite>& writes, int64_t now,
                                    std::string* error) = 0;

    /// Changes the name a player shows on the leaderboard.
    virtual bool SetDisplayName(const std::string& userId, const std::string& name,
                                std::string* error) = 0;

    /// The score verifier's result, in one transaction: each "high-score"
    /// write (all with an expected version) is applied only while its
    /// document is still at that version, the others are skipped (the player
    /// wrote meanwhile; the next run takes the new version); then the ranked
    /// scores are replaced by `ranked`. The number of writes skipped; nullopt
    /// with `error` when the database failed (then nothing changed).
    virtual std::optional<size_t> ApplyScoreRanking(const std::vector<DocumentWrite>& writes,
                                                    const std::vector<RankedScore>& ranked,
                                                    int64_t now, std::string* error) = 0;
    /// The "high-score" documents whose ranked score matches every filter, in
    /// the order asked for (by global rank when none is), at most `limit`. Read
    /// through the index of ranked scores, never the whole collection.
    virtual std::optional<std::vector<DocumentRecord>> QueryRankedScores(const ScoreQuery& query,
                                                                         std::string* error) = 0;
};

/// For the two stores: the WHERE, ORDER BY and LIMIT of a ranked-score query
/// over `score_index s` joined to `documents d`, with placeholders numbered
/// from 1 ("?1" for SQLite, "$1" for PostgreSQL): the filters' values in
/// order, then the limit. Column names and operators come from the enums
/// only; every value is a bound parameter.
std::string RankedScoreClauses(const ScoreQuery& query, bool dollarPlaceholders);

/// Opens a store by its address: a postgresql:// (or postgres://) URL, or else
/// the path of a SQLite file (created with its folder when missing). Null with
/// `error` set when it cannot be opened. Runs no migration.
std::unique_ptr<Store> OpenStore(const std::string& address, std::string* error);

}  // namespace server
