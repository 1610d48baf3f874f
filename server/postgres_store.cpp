/*
 * Keeps configuration texts, users, documents and ranked scores in PostgreSQL over one libpqxx
 * connection. OpenPostgresStore() connects and hands back the store; Migrate() has to create the
 * tables before the other calls can use them. A call that needs the database takes the mutex,
 * opens a transaction inside Guard(), and copies the rows into records before that transaction
 * ends. Writes last only once commit() is reached, so an exception or an early return leaves the
 * database as it was. Single-record lookups clear the error text first: no result with an empty
 * text means "not there", with a text it means "failed".
 */
#include "server/postgres_store.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include "server/migrations.h"

namespace server {
namespace {

// Any number will do, as long as no other program on the database takes
// the same advisory lock.
constexpr int64_t kMigrationLock = 0x6d76736572766572;  // "mvserver"

// libpqxx reports failures by exceptions; they end here, at the edge of the
// store, as the false-and-error the rest of the server uses.
template <class F>
bool Guard(std::string* error, F&& body) {
    try {
        // What the body decides is not seen here: a body that returns early still counts as having
        // run. ApplyWrites() relies on that and carries its conflict out in a variable of its own.
        body();
        return true;
    } catch (const std::exception& e) {
        // By now the body's transaction object has been destroyed by the unwinding, so uncommitted
        // work is already rolled back when the caller sees false.
        if (error) *error = e.what();
        return false;
    }
}

// A libpqxx connection runs one transaction at a time, so threads queue on mutex_ for the whole of
// a call. ApplyOne() works under its caller's lock, while FindUser() takes the lock itself:
// std::mutex is not recursive, so calling FindUser() with the lock held would deadlock.
class PostgresStore final : public Store {
public:
    explicit PostgresStore(std::unique_ptr<pqxx::connection> connection)
        : connection_(std::move(connection)) {}

    const char* Kind() const override { return "postgresql"; }

    bool Migrate(std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        return Guard(error, [&] {
            // The pending migrations share this one transaction. PostgreSQL rolls back CREATE
            // TABLE like any other statement, so if migration 4 fails, a 3 applied in the same run
            // is undone with it.
            pqxx::work txn(*connection_);
            // Has to come before the table is created and the level is read. A second server waits
            // here until the first one's transaction ends, then reads the level that one committed
            // and finds nothing left to run. The lock is released with the transaction, on commit
            // and on rollback alike.
            txn.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
            txn.exec(
                "CREATE TABLE IF NOT EXISTS schema_migrations ("
                " version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at BIGINT NOT NULL)");
            // MAX over an empty table is NULL; COALESCE turns it into 0, so a new database starts
            // with migration 1.
            const int current =
                txn.exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0][0].as<int>();
            for (const Migration& m : Migrations()) {
                // With level 2 recorded, 1 and 2 are passed over and 3 and 4 run. Only the highest
                // number is compared, so a migration added later needs a number above the existing
                // ones, or databases already past it will skip it.
                if (m.version <= current) continue;
                for (const std::string& sql : m.statements) txn.exec(sql);
                // The record is written in the transaction that made the change, so the recorded
                // level and the real schema cannot drift apart.
                txn.exec_params(
                    "INSERT INTO schema_migrations (version, name, applied_at)"
                    " VALUES ($1, $2, CAST(EXTRACT(EPOCH FROM now()) AS BIGINT))",
                    m.version, m.name);
            }
            txn.commit();
        });
    }

    // Gives nullopt with the error set when the query fails, which includes a database where
    // Migrate() has not yet made schema_migrations. The transaction is left uncommitted because it
    // only reads.
    std::optional<int> SchemaVersion(std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        int level = 0;
        if (!Guard(error, [&] {
                pqxx::work txn(*connection_);
                level = txn.exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0][0]
                            .as<int>();
            }))
            return std::nullopt;
        return level;
    }

    bool Ping(std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        return Guard(error, [&] {
            // A nontransaction sends its statement without BEGIN and COMMIT around it, which suits
            // the single-statement reads in this class.
            pqxx::nontransaction txn(*connection_);
            txn.exec("SELECT 1");
        });
    }

    std::optional<ConfigRecord> GetConfig(const std::string& channel, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        std::optional<ConfigRecord> found;
        // A text left over from an earlier call would make a missing channel look like a failure,
        // so it goes before the query.
        if (error) error->clear();
        // The result of Guard() can be dropped: after a failure `found` is still empty and the
        // error says why.
        Guard(error, [&] {
            pqxx::nontransaction txn(*connection_);
            pqxx::result r = txn.exec_params(
                "SELECT body, etag, version, published_at FROM config_texts WHERE channel = $1",
                channel);
            if (r.empty()) return;
            // Filled on the side and moved into `found` last, so a column conversion that throws
            // halfway does not hand out a half-read record.
            ConfigRecord record;
            record.text = r[0][0].as<std::string>();
            record.etag = r[0][1].as<std::string>();
            record.version = r[0][2].as<int32_t>();
            record.publishedAt = r[0][3].as<int64_t>();
            found = std::move(record);
        });
        return found;
    }

    // Fetches the etag alone, so a caller who only compares it does not pull the whole body from
    // the database.
    std::optional<std::string> GetConfigEtag(const std::string& channel,
                                             std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        std::optional<std::string> found;
        if (error) error->clear();
        Guard(error, [&] {
            pqxx::nontransaction txn(*connection_);
            pqxx::result r =
                txn.exec_params("SELECT etag FROM config_texts WHERE channel = $1", channel);
            if (!r.empty()) found = r[0][0].as<std::string>();
        });
        return found;
    }

    bool PutConfig(const std::string& channel, const ConfigRecord& record,
                   std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        return Guard(error, [&] {
            pqxx::work txn(*connection_);
            // One statement covers both the first publication and a later one: the channel is the
            // primary key, and on a clash the existing row takes the new values. The version is
            // stored as the caller gives it, not counted up here as it is for documents.
            txn.exec_params(
                "INSERT INTO config_texts (channel, body, etag, version, published_at)"
                " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (channel) DO UPDATE SET"
                " body = excluded.body, etag = excluded.etag, version = excluded.version,"
                " published_at = excluded.published_at",
                channel, record.text, record.etag, record.version, record.publishedAt);
            txn.commit();
        });
    }

    bool CreateUser(const UserRecord& user, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        return Guard(error, [&] {
            pqxx::work txn(*connection_);
            // The id, the short id and the token hash are each unique in the table. A clash on one
            // of them throws, so the caller gets false with the database's message and no row is
            // added.
            txn.exec_params(
                "INSERT INTO users (id, short_id, display_name, token_hash, token_expires_at,"
                " created_at) VALUES ($1, $2, $3, $4, $5, $6)",
                user.id, user.shortId, user.displayName, user.tokenHash, user.tokenExpiresAt,
                user.createdAt);
            txn.commit();
        });
    }

    // The three lookups differ only in their WHERE column and share FindUser(), which takes the
    // lock; they must not take it themselves. Each column is unique, so at most one row comes
    // back.
    std::optional<UserRecord> FindUserByTokenHash(const std::string& hash,
                                                  std::string* error) override {
        return FindUser(
            "SELECT id, short_id, display_name, token_hash, token_expires_at,"
            " created_at FROM users WHERE token_hash = $1",
            hash, error);
    }
    std::optional<UserRecord> FindUserByShortId(const std::string& shortId,
                                                std::string* error) override {
        return FindUser(
            "SELECT id, short_id, display_name, token_hash, token_expires_at,"
            " created_at FROM users WHERE short_id = $1",
            shortId, error);
    }
    std::optional<UserRecord> FindUserById(const std::string& id, std::string* error) override {
        return FindUser(
            "SELECT id, short_id, display_name, token_hash, token_expires_at,"
            " created_at FROM users WHERE id = $1",
            id, error);
    }

    bool ReplaceToken(const std::string& userId, const std::string& oldHash,
                      const std::string& newHash, int64_t expiresAt, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        bool changed = false;
        if (!Guard(error, [&] {
                pqxx::work txn(*connection_);
                // Compare and swap: the row changes only while it still holds the old hash. If two
                // requests replace the same token, the second no longer finds its old hash,
                // updates nothing and gets false.
                pqxx::result r = txn.exec_params(
                    "UPDATE users SET token_hash = $1, token_expires_at = $2"
                    " WHERE id = $3 AND token_hash = $4",
                    newHash, expiresAt, userId, oldHash);
                // The id is the primary key, so the count is 0 or 1. It is 0 for an unknown user
                // as well as for a changed hash; both get the same error below.
                changed = r.affected_rows() == 1;
                txn.commit();
            }))
            return false;
        if (!changed && error) *error = "the token changed meanwhile";
        return changed;
    }

    std::optional<DocumentRecord> GetDocument(const std::string& collection, const std::string& key,
                                              std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        std::optional<DocumentRecord> found;
        if (error) error->clear();
        Guard(error, [&] {
            pqxx::nontransaction txn(*connection_);
            // The key of a document includes its owner, so several owners may hold the same
            // collection and key. The order makes the choice repeatable: the owner that sorts
            // first wins.
            pqxx::result r =
                txn.exec_params(std::string(kDocumentColumns) +
                                    " WHERE collection = $1 AND key = $2 ORDER BY owner LIMIT 1",
                                collection, key);
            if (!r.empty()) found = ReadDocument(r[0]);
        });
        return found;
    }

    std::optional<std::vector<DocumentRecord>> ListDocuments(
        const std::string& collection, const std::optional<std::string>& owner,
        std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<DocumentRecord> found;
        if (!Guard(error, [&] {
                pqxx::nontransaction txn(*connection_);
                // An absent owner is sent as NULL, which makes the first half of the OR true and
                // lists every owner's documents. The cast to text is needed because PostgreSQL
                // cannot work out the type of a parameter that is only tested for NULL.
                pqxx::result r = txn.exec_params(
                    std::string(kDocumentColumns) +
                        " WHERE collection = $1 AND ($2::text IS NULL OR owner = $2)"
                        " ORDER BY key, owner",
                    collection, owner);
                for (const auto& row : r) found.push_back(ReadDocument(row));
            }))
            return std::nullopt;
        return found;
    }

    // All or nothing: the writes run in order in one transaction, and the first that conflicts
    // stops the batch. A later write sees the earlier ones, so one that creates a document at
    // version 1 may be followed by one that expects version 1.
    WriteResult ApplyWrites(const std::vector<DocumentWrite>& writes, int64_t now,
                            std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        WriteResult result;
        std::vector<int64_t> versions;
        bool conflict = false;
        const bool ran = Guard(error, [&] {
            pqxx::work txn(*connection_);
            for (size_t i = 0; i < writes.size(); ++i) {
                std::optional<int64_t> version = ApplyOne(txn, writes[i], now);
                // A conflict is an ordinary outcome, not an exception. Returning without commit()
                // makes the destructor of the transaction roll back the writes already done, and
                // the index tells the caller which write was refused.
                if (!version) {
                    conflict = true;
                    result.conflictIndex = i;
                    return;  // the transaction ends unapplied
                }
                versions.push_back(*version);
            }
            txn.commit();
        });
        // The outcome stays as WriteResult was constructed and the error holds the reason; only
        // the two cases below set an outcome.
        if (!ran) return result;
        if (conflict) {
            result.outcome = WriteResult::Outcome::Conflict;
            return result;
        }
        // The versions are handed over only after the commit, in the order of the writes, so a
        // caller never receives numbers that were rolled back.
        result.outcome = WriteResult::Outcome::Applied;
        result.versions = std::move(versions);
        return result;
    }

    bool SetDisplayName(const std::string& userId, const std::string& name,
                        std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        bool changed = false;
        if (!Guard(error, [&] {
                pqxx::work txn(*connection_);
                pqxx::result r = txn.exec_params("UPDATE users SET display_name = $1 WHERE id = $2",
                                                 name, userId);
                // PostgreSQL counts the rows matched, not the values that differ, so setting the
                // name a user already has still succeeds. A count of 0 means the id is unknown.
                changed = r.affected_rows() == 1;
                txn.commit();
            }))
            return false;
        if (!changed && error) *error = "no such user";
        return changed;
    }

    std::optional<size_t> ApplyScoreRanking(const std::vector<DocumentWrite>& writes,
                                            const std::vector<RankedScore>& ranked, int64_t now,
                                            std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        // Every row in one parameter each, so that 100,000 scores are two
        // statements and not 200,000 round trips.
        nlohmann::json bodies = nlohmann::json::array();
        // A write without an expected version is sent as -1. Stored versions start at 1, so it
        // matches no row and ends up among the skipped ones.
        for (const DocumentWrite& w : writes)
            bodies.push_back({{"collection", w.document.collection},
                              {"key", w.document.key},
                              {"owner", w.document.owner},
                              {"body", w.document.body},
                              {"version", w.expectedVersion.value_or(-1)}});
        nlohmann::json rows = nlohmann::json::array();
        for (const RankedScore& r : ranked)
            rows.push_back({{"key", r.key},
                            {"owner", r.owner},
                            {"player_level", r.playerLevel},
                            {"score", r.score},
                            {"global_rank", r.globalRank},
                            {"level_rank", r.levelRank}});
        size_t applied = 0;
        if (!Guard(error, [&] {
                pqxx::work txn(*connection_);
                // Two verifiers at once would undo each other's ranks.
                txn.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock + 1);
                // json_to_recordset() turns the one parameter back into rows to join with. Only a
                // document still at the version the ranking was computed from is changed; one
                // edited since then keeps its new body, and the rest go on. dump() is called
                // inside Guard() because it throws on text that is not valid UTF-8.
                pqxx::result r = txn.exec_params(
                    "UPDATE documents d SET body = v.body, version = d.version + 1,"
                    " updated_at = $2 FROM json_to_recordset($1::json) AS v(collection text,"
                    " key text, owner text, body text, version bigint)"
                    " WHERE d.collection = v.collection AND d.key = v.key AND d.owner = v.owner"
                    " AND d.version = v.version",
                    bodies.dump(), now);
                applied = r.affected_rows();
                // The index is replaced as a whole, so players who dropped out of the ranking
                // leave no row behind. It must be emptied before the insert, or the (key, owner)
                // primary key would clash. Other connections see the old ranking until the commit,
                // and an empty `ranked` leaves an empty index.
                txn.exec("DELETE FROM score_index");
                txn.exec_params(
                    "INSERT INTO score_index (key, owner, player_level, score, global_rank,"
                    " level_rank) SELECT key, owner, player_level, score, global_rank, level_rank"
                    " FROM json_to_recordset($1::json) AS v(key text, owner text,"
                    " player_level integer, score double precision, global_rank bigint,"
                    " level_rank bigint)",
                    rows.dump());
                txn.commit();
            }))
            return std::nullopt;
        // The number of writes skipped: 5 writes of which 3 matched give 2. It is not an error,
        // since a document edited meanwhile is expected now and then.
        return writes.size() - applied;
    }

    std::optional<std::vector<DocumentRecord>> QueryRankedScores(const ScoreQuery& query,
                                                                 std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<DocumentRecord> found;
        if (!Guard(error, [&] {
                pqxx::nontransaction txn(*connection_);
                // The eight columns must stand in the order ReadDocument() reads them. The inner
                // join drops an index row whose document is gone, so a score deleted since the
                // last ranking is not listed.
                const std::string sql =
                    "SELECT d.collection, d.key, d.owner, d.body, d.read_permission,"
                    " d.write_permission, d.version, d.updated_at FROM score_index s"
                    " JOIN documents d ON d.collection = 'high-score' AND d.key = s.key"
                    " AND d.owner = s.owner" +
                    RankedScoreClauses(query, true);
                std::vector<double> values;
                for (const ScoreFilter& f : query.filters) values.push_back(f.value);
                // The number of filters is known only at run time, so their values are unpacked
                // into parameters here. They come first, in the order of query.filters, and the
                // limit last: with two filters the limit is parameter 3. The text from
                // RankedScoreClauses() has to number them the same way.
                pqxx::result r = txn.exec_params(
                    sql, pqxx::prepare::make_dynamic_params(values.begin(), values.end()),
                    query.limit);
                for (const auto& row : r) found.push_back(ReadDocument(row));
            }))
            return std::nullopt;
        return found;
    }

private:
    // The start of a SELECT that callers complete with their own WHERE. ReadDocument() reads by
    // position, so a column added or moved here has to be changed there and in QueryRankedScores()
    // too.
    static constexpr const char* kDocumentColumns =
        "SELECT collection, key, owner, body, read_permission, write_permission, version,"
        " updated_at FROM documents";

    static DocumentRecord ReadDocument(const pqxx::row& row) {
        DocumentRecord d;
        d.collection = row[0].as<std::string>();
        d.key = row[1].as<std::string>();
        d.owner = row[2].as<std::string>();
        d.body = row[3].as<std::string>();
        // Permissions are stored as plain integers and cast back without a range check, so the
        // numbers of the enum must keep their meaning once documents exist.
        d.readPermission = static_cast<Permission>(row[4].as<int64_t>());
        d.writePermission = static_cast<Permission>(row[5].as<int64_t>());
        d.version = row[6].as<int64_t>();
        d.updatedAt = row[7].as<int64_t>();
        return d;
    }

    // The new version; nullopt when the expected version did not match.
    static std::optional<int64_t> ApplyOne(pqxx::work& txn, const DocumentWrite& w, int64_t now) {
        const DocumentRecord& d = w.document;
        const auto read = static_cast<int64_t>(d.readPermission);
        const auto write = static_cast<int64_t>(d.writePermission);
        pqxx::result r;
        // Four kinds of write follow from `remove` and the expected version: no version means
        // regardless of what is there, 0 means the document must not exist yet, and another number
        // means it must be at exactly that version.
        if (w.remove) {
            // Removing without a version succeeds whether or not the document existed, so the rows
            // are not looked at and 0 stands for "no version".
            if (!w.expectedVersion) {
                txn.exec_params(
                    "DELETE FROM documents WHERE collection = $1 AND key = $2 AND owner = $3",
                    d.collection, d.key, d.owner);
                return int64_t{0};
            }
            // RETURNING 0 yields a row only if something was deleted, so the check at the end
            // treats a removal like the other conditional writes.
            r = txn.exec_params(
                "DELETE FROM documents WHERE collection = $1 AND key = $2 AND owner = $3"
                " AND version = $4 RETURNING 0",
                d.collection, d.key, d.owner, *w.expectedVersion);
        } else if (!w.expectedVersion) {
            // Creates the document at version 1, or overwrites it and counts on from the stored
            // version: 7 becomes 8. created_at is absent from the update part, so it keeps the
            // time of the first write.
            r = txn.exec_params(
                "INSERT INTO documents (collection, key, owner, body, read_permission,"
                " write_permission, version, created_at, updated_at)"
                " VALUES ($1, $2, $3, $4, $5, $6, 1, $7, $7)"
                " ON CONFLICT (collection, key, owner) DO UPDATE SET body = excluded.body,"
                " read_permission = excluded.read_permission,"
                " write_permission = excluded.write_permission,"
                " version = documents.version + 1, updated_at = excluded.updated_at"
                " RETURNING version",
                d.collection, d.key, d.owner, d.body, read, write, now);
        } else if (*w.expectedVersion == 0) {
            // If the document exists, DO NOTHING returns no row, which is reported as a conflict,
            // and the stored document stays untouched.
            r = txn.exec_params(
                "INSERT INTO documents (collection, key, owner, body, read_permission,"
                " write_permission, version, created_at, updated_at)"
                " VALUES ($1, $2, $3, $4, $5, $6, 1, $7, $7)"
                " ON CONFLICT (collection, key, owner) DO NOTHING RETURNING version",
                d.collection, d.key, d.owner, d.body, read, write, now);
        } else {
            // The test and the change are one statement, so no other process can slip in between.
            // At stored version 3, a write that expects 3 returns 4, and one that expects 2
            // matches nothing.
            r = txn.exec_params(
                "UPDATE documents SET body = $4, read_permission = $5, write_permission = $6,"
                " version = version + 1, updated_at = $7"
                " WHERE collection = $1 AND key = $2 AND owner = $3 AND version = $8"
                " RETURNING version",
                d.collection, d.key, d.owner, d.body, read, write, now, *w.expectedVersion);
        }
        if (r.empty()) return std::nullopt;
        return r[0][0].as<int64_t>();
    }

    // `sql` must select the six columns in the order read below and take one parameter. No row
    // gives nullopt with an empty error, a failed query nullopt with the error set.
    std::optional<UserRecord> FindUser(const char* sql, const std::string& value,
                                       std::string* error) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::optional<UserRecord> found;
        if (error) error->clear();
        Guard(error, [&] {
            pqxx::nontransaction txn(*connection_);
            pqxx::result r = txn.exec_params(sql, value);
            if (r.empty()) return;
            UserRecord u;
            u.id = r[0][0].as<std::string>();
            u.shortId = r[0][1].as<std::string>();
            u.displayName = r[0][2].as<std::string>();
            u.tokenHash = r[0][3].as<std::string>();
            u.tokenExpiresAt = r[0][4].as<int64_t>();
            u.createdAt = r[0][5].as<int64_t>();
            found = std::move(u);
        });
        return found;
    }

    std::unique_ptr<pqxx::connection> connection_;
    // Guards connection_, including the time in which a result is being read into records.
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Store> OpenPostgresStore(const std::string& url, std::string* error) {
    std::unique_ptr<pqxx::connection> connection;
    // The constructor of the connection connects at once and throws if it cannot, which Guard()
    // turns into the error text.
    if (!Guard(error, [&] { connection = std::make_unique<pqxx::connection>(url); }))
        return nullptr;
    // The store owns the connection from here on and closes it when it is destroyed. No migration
    // has run yet.
    return std::make_unique<PostgresStore>(std::move(connection));
}

}  // namespace server
