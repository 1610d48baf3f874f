/*
 * Keeps configuration texts, users, documents and ranked scores in a single SQLite file.
 * OpenSqliteStore() opens the file and gives the handle to the store, and Migrate() must then
 * create the tables. A call locks the mutex, prepares a Statement, binds values, steps it and
 * copies the columns out; changes that belong together run between BEGIN IMMEDIATE and COMMIT,
 * with ROLLBACK when a step fails. SQLite reports by return codes, so each step is checked and the
 * message is read from the handle before another statement replaces it. The handle, its last
 * message and its change count are shared state, and the mutex keeps them with the call that
 * caused them.
 */
#include "server/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <mutex>

#include "server/migrations.h"

namespace server {
namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    // A failed prepare, such as one on a table that does not exist, leaves a null statement. The
    // caller has to ask ok() before binding or stepping, and finds the reason in sqlite3_errmsg().
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    // Finalising a null statement does nothing, so this also suits a failed prepare.
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalise the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    // Parameters count from 1, while the columns read by Text() and Int() count from 0.
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may go before the statement
    // runs.
    void Bind(int index, const std::string& value) {
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    void Bind(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
    // For running the same statement again with new values: SQLite refuses to bind to a statement
    // that has been stepped and not reset. Clearing makes a parameter that is not bound again NULL
    // instead of keeping its last value.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string Text(int column) const {
        // The text must be fetched before its length: this call may convert the value, and the
        // byte count then describes the converted text. A NULL column comes back as an empty
        // string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p == nullptr ? std::string() : std::string(p, sqlite3_column_bytes(stmt_, column));
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    // An absent value becomes NULL, which ListDocuments() tests for in its SQL to mean "any
    // owner".
    void BindOptional(int index, const std::optional<std::string>& value) {
        if (value)
            Bind(index, *value);
        else
            sqlite3_bind_null(stmt_, index);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The mutex is held for a whole call, not just for one statement: otherwise another thread's
// statements could land inside an open transaction, or change what sqlite3_changes() and
// sqlite3_errmsg() report. Exec(), Level(), ApplyOne() and UpdateOneRow() expect the caller to
// hold it; FindUser() takes it itself and must be called without it.
class SqliteStore final : public Store {
public:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    // SQLite does not close a handle that still has unfinalised statements. Here they are locals
    // of the methods, so none is left at this point.
    ~SqliteStore() override { sqlite3_close(db_); }

    const char* Kind() const override { return "sqlite"; }

    // Each migration has a transaction of its own: if number 4 fails, 1 to 3 stay applied and
    // recorded, and the next run starts again at 4.
    bool Migrate(std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!Exec("CREATE TABLE IF NOT EXISTS schema_migrations ("
                  " version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at BIGINT NOT NULL)",
                  error))
            return false;
        std::optional<int> current = Level(error);
        if (!current) return false;
        for (const Migration& m : Migrations()) {
            // At level 2, migrations 1 and 2 are passed over. Only the highest recorded number
            // counts, so a new migration needs a number above the existing ones.
            if (m.version <= *current) continue;
            if (!Exec("BEGIN IMMEDIATE", error)) return false;
            bool ok = true;
            // After the first failure the remaining statements are not run, so the error keeps the
            // message of the one that failed.
            for (const std::string& sql : m.statements) ok = ok && Exec(sql, error);
            if (ok) {
                // Recorded inside the same transaction as the change itself, so a migration is
                // never applied without its number or numbered without being applied.
                Statement record(db_,
                                 "INSERT INTO schema_migrations (version, name, applied_at)"
                                 " VALUES (?1, ?2, CAST(strftime('%s','now') AS INTEGER))");
                ok = record.ok();
                if (ok) {
                    record.Bind(1, static_cast<int64_t>(m.version));
                    record.Bind(2, m.name);
                    ok = sqlite3_step(record.get()) == SQLITE_DONE;
                }
                if (!ok && error) *error = sqlite3_errmsg(db_);
            }
            // A COMMIT that fails can leave the transaction open, so it too is followed by a
            // ROLLBACK; without it the next BEGIN on this handle would fail. The rollback gets no
            // error pointer, so that it cannot overwrite the first message.
            if (!ok || !Exec("COMMIT", error)) {
                Exec("ROLLBACK", nullptr);
                // Puts the number in front of the database's message, as in "migration 3: "
                // followed by the reason.
                if (error) *error = "migration " + std::to_string(m.version) + ": " + *error;
                return false;
            }
        }
        return true;
    }

    // Gives nullopt with the error set if schema_migrations does not exist yet, and 0 if it exists
    // but is empty.
    std::optional<int> SchemaVersion(std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        return Level(error);
    }

    bool Ping(std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        return Exec("SELECT 1", error);
    }

    std::optional<ConfigRecord> GetConfig(const std::string& channel, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        Statement q(
            db_, "SELECT body, etag, version, published_at FROM config_texts WHERE channel = ?1");
        if (!q.ok()) return Fail(error);
        q.Bind(1, channel);
        const int rc = sqlite3_step(q.get());
        // Done on the first step means that the query ran and found no such channel, so no message
        // is written. A result code other than a row is a real failure.
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) return Fail(error);
        ConfigRecord record;
        record.text = q.Text(0);
        record.etag = q.Text(1);
        record.version = static_cast<int32_t>(q.Int(2));
        record.publishedAt = q.Int(3);
        return record;
    }

    std::optional<std::string> GetConfigEtag(const std::string& channel,
                                             std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        Statement q(db_, "SELECT etag FROM config_texts WHERE channel = ?1");
        if (!q.ok()) return FailText(error);
        q.Bind(1, channel);
        const int rc = sqlite3_step(q.get());
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) return FailText(error);
        return q.Text(0);
    }

    bool PutConfig(const std::string& channel, const ConfigRecord& record,
                   std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        // Inserts the channel or, if it exists, replaces its values in the same statement. A
        // single statement is its own transaction in SQLite, so no BEGIN is needed around it.
        Statement q(db_,
                    "INSERT INTO config_texts (channel, body, etag, version, published_at)"
                    " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (channel) DO UPDATE SET"
                    " body = excluded.body, etag = excluded.etag, version = excluded.version,"
                    " published_at = excluded.published_at");
        // Fail() sets the error and returns an empty optional, so has_value() is false: one
        // expression reports the failure and gives the bool this method needs.
        if (!q.ok()) return Fail(error).has_value();
        q.Bind(1, channel);
        q.Bind(2, record.text);
        q.Bind(3, record.etag);
        q.Bind(4, static_cast<int64_t>(record.version));
        q.Bind(5, record.publishedAt);
        if (sqlite3_step(q.get()) != SQLITE_DONE) return Fail(error).has_value();
        return true;
    }

    bool CreateUser(const UserRecord& user, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        Statement q(db_,
                    "INSERT INTO users (id, short_id, display_name, token_hash, token_expires_at,"
                    " created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        if (!q.ok()) return Fail(error).has_value();
        q.Bind(1, user.id);
        q.Bind(2, user.shortId);
        q.Bind(3, user.displayName);
        q.Bind(4, user.tokenHash);
        q.Bind(5, user.tokenExpiresAt);
        q.Bind(6, user.createdAt);
        // A repeated id, short id or token hash breaks a uniqueness rule of the table. The step
        // then fails, no row is added, and the error names the constraint.
        if (sqlite3_step(q.get()) != SQLITE_DONE) return Fail(error).has_value();
        return true;
    }

    // The three lookups pass a column name that goes into the SQL as it stands, so it must be a
    // literal from this class; the value is bound as a parameter.
    std::optional<UserRecord> FindUserByTokenHash(const std::string& hash,
                                                  std::string* error) override {
        return FindUser("token_hash", hash, error);
    }
    std::optional<UserRecord> FindUserByShortId(const std::string& shortId,
                                                std::string* error) override {
        return FindUser("short_id", shortId, error);
    }
    std::optional<UserRecord> FindUserById(const std::string& id, std::string* error) override {
        return FindUser("id", id, error);
    }

    bool ReplaceToken(const std::string& userId, const std::string& oldHash,
                      const std::string& newHash, int64_t expiresAt, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        // The old hash in the WHERE makes this a compare and swap. Of two requests that replace
        // the same token, the later one matches no row and gets the error text below.
        Statement q(db_,
                    "UPDATE users SET token_hash = ?1, token_expires_at = ?2"
                    " WHERE id = ?3 AND token_hash = ?4");
        if (!q.ok()) return Fail(error).has_value();
        q.Bind(1, newHash);
        q.Bind(2, expiresAt);
        q.Bind(3, userId);
        q.Bind(4, oldHash);
        return UpdateOneRow(q, "the token changed meanwhile", error);
    }

    std::optional<DocumentRecord> GetDocument(const std::string& collection, const std::string& key,
                                              std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (error) error->clear();
        // Several owners can have a document under the same collection and key. Ordering by owner
        // makes the answer the same each time: the first in sort order.
        Statement q(db_, std::string(kDocumentColumns) +
                             " WHERE collection = ?1 AND key = ?2 ORDER BY owner LIMIT 1");
        if (!q.ok()) return FailDocument(error);
        q.Bind(1, collection);
        q.Bind(2, key);
        const int rc = sqlite3_step(q.get());
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) return FailDocument(error);
        return ReadDocument(q);
    }

    std::optional<std::vector<DocumentRecord>> ListDocuments(
        const std::string& collection, const std::optional<std::string>& owner,
        std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        // ?2 appears twice but is bound once. When it is NULL the first test is true for every
        // row, so all owners are listed.
        Statement q(db_, std::string(kDocumentColumns) +
                             " WHERE collection = ?1 AND (?2 IS NULL OR owner = ?2)"
                             " ORDER BY key, owner");
        if (!q.ok()) {
            if (error) *error = sqlite3_errmsg(db_);
            return std::nullopt;
        }
        q.Bind(1, collection);
        q.BindOptional(2, owner);
        std::vector<DocumentRecord> found;
        int rc = 0;
        while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) found.push_back(ReadDocument(q));
        // The loop also ends when a step fails, for example on a read error. The rows collected so
        // far are then dropped, so that a partial list is not taken for the full one.
        if (rc != SQLITE_DONE) {
            if (error) *error = sqlite3_errmsg(db_);
            return std::nullopt;
        }
        return found;
    }

    WriteResult ApplyWrites(const std::vector<DocumentWrite>& writes, int64_t now,
                            std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        WriteResult result;
        // IMMEDIATE takes the write lock now. If another process is writing, the wait happens
        // here, before a write of the batch has been applied.
        if (!Exec("BEGIN IMMEDIATE", error)) return result;
        for (size_t i = 0; i < writes.size(); ++i) {
            std::optional<int64_t> version = ApplyOne(writes[i], now, error);
            if (!version) {
                // Undoes the earlier writes of the batch. It is given no error pointer because the
                // text left by ApplyOne() is still needed: empty means that the version did not
                // match, anything else that the database failed.
                Exec("ROLLBACK", nullptr);
                if (error != nullptr && error->empty()) {
                    result.outcome = WriteResult::Outcome::Conflict;
                    result.conflictIndex = i;
                }
                // These numbers belong to writes that have just been undone. If the third write of
                // a batch conflicts, two versions are dropped here and the conflict index is 2.
                result.versions.clear();
                return result;
            }
            result.versions.push_back(*version);
        }
        // The writes count only if this succeeds, so the outcome is set after it. After a failure
        // the rollback ends the transaction, leaving the handle free for the next BEGIN.
        if (!Exec("COMMIT", error)) {
            Exec("ROLLBACK", nullptr);
            result.versions.clear();
            return result;
        }
        result.outcome = WriteResult::Outcome::Applied;
        return result;
    }

    bool SetDisplayName(const std::string& userId, const std::string& name,
                        std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        Statement q(db_, "UPDATE users SET display_name = ?1 WHERE id = ?2");
        if (!q.ok()) return Fail(error).has_value();
        q.Bind(1, name);
        q.Bind(2, userId);
        return UpdateOneRow(q, "no such user", error);
    }

    std::optional<size_t> ApplyScoreRanking(const std::vector<DocumentWrite>& writes,
                                            const std::vector<RankedScore>& ranked, int64_t now,
                                            std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!Exec("BEGIN IMMEDIATE", error)) return std::nullopt;
        size_t skipped = 0;
        bool ok = true;
        {
            // Three statements prepared once and reused for every row, so the SQL is not parsed
            // again for each score. The enclosing block finalises them before the transaction is
            // ended below.
            Statement update(db_,
                             "UPDATE documents SET body = ?1, version = version + 1,"
                             " updated_at = ?2 WHERE collection = ?3 AND key = ?4 AND owner = ?5"
                             " AND version = ?6");
            Statement clear(db_, "DELETE FROM score_index");
            Statement insert(db_,
                             "INSERT INTO score_index (key, owner, player_level, score,"
                             " global_rank, level_rank) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
            ok = update.ok() && clear.ok() && insert.ok();
            // Writes the bodies whose version still matches. `ok` in the loop condition stops at
            // the first database error, so its message is still the latest one when it is read
            // after the loops.
            for (size_t i = 0; ok && i < writes.size(); ++i) {
                const DocumentWrite& w = writes[i];
                update.Reset();
                update.Bind(1, w.document.body);
                update.Bind(2, now);
                update.Bind(3, w.document.collection);
                update.Bind(4, w.document.key);
                update.Bind(5, w.document.owner);
                // Without an expected version, -1 is bound. Stored versions start at 1, so such a
                // write matches nothing and is counted as skipped.
                update.Bind(6, w.expectedVersion.value_or(-1));
                ok = sqlite3_step(update.get()) == SQLITE_DONE;
                // No row changed means that the document was edited or removed after the ranking
                // was computed. It is counted and left alone: of three writes with one such
                // document, two are applied and the result is 1.
                if (ok && sqlite3_changes(db_) != 1) ++skipped;
            }
            // Must run before the inserts: a row kept from the previous ranking would clash with
            // the new one on the (key, owner) primary key. With no new ranks the index stays
            // empty.
            ok = ok && sqlite3_step(clear.get()) == SQLITE_DONE;
            for (size_t i = 0; ok && i < ranked.size(); ++i) {
                const RankedScore& r = ranked[i];
                insert.Reset();
                insert.Bind(1, r.key);
                insert.Bind(2, r.owner);
                insert.Bind(3, static_cast<int64_t>(r.playerLevel));
                insert.Bind(4, r.score);
                insert.Bind(5, r.globalRank);
                insert.Bind(6, r.levelRank);
                ok = sqlite3_step(insert.get()) == SQLITE_DONE;
            }
            // Read before the ROLLBACK below, which as the newest call on the handle would replace
            // the message.
            if (!ok && error) *error = sqlite3_errmsg(db_);
        }
        // One transaction covers the bodies and the index, so a failure in either brings back the
        // old bodies together with the old ranks.
        if (!ok || !Exec("COMMIT", error)) {
            Exec("ROLLBACK", nullptr);
            return std::nullopt;
        }
        return skipped;
    }

    std::optional<std::vector<DocumentRecord>> QueryRankedScores(const ScoreQuery& query,
                                                                 std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        Statement q(db_,
                    "SELECT d.collection, d.key, d.owner, d.body, d.read_permission,"
                    " d.write_permission, d.version, d.updated_at FROM score_index s"
                    // CROSS JOIN keeps the ranked index the outer loop: the
                    // planner would rather walk every score document.
                    " CROSS JOIN documents d ON d.collection = 'high-score' AND d.key = s.key"
                    " AND d.owner = s.owner" +
                        RankedScoreClauses(query, false));
        if (!q.ok()) {
            if (error) *error = sqlite3_errmsg(db_);
            return std::nullopt;
        }
        // The filter values take the first numbers in the order of query.filters and the limit the
        // next one: two filters use 1 and 2, the limit 3. RankedScoreClauses() has to place its
        // parameters in the same order.
        int index = 1;
        for (const ScoreFilter& f : query.filters) q.Bind(index++, f.value);
        q.Bind(index, query.limit);
        std::vector<DocumentRecord> found;
        int rc = 0;
        while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) found.push_back(ReadDocument(q));
        if (rc != SQLITE_DONE) {
            if (error) *error = sqlite3_errmsg(db_);
            return std::nullopt;
        }
        return found;
    }

private:
    // ReadDocument() takes the columns by position. The order here, the one in QueryRankedScores()
    // and the reads there have to change together.
    static constexpr const char* kDocumentColumns =
        "SELECT collection, key, owner, body, read_permission, write_permission, version,"
        " updated_at FROM documents";

    // Reads the row the statement stands on, so it may be called only after a step that returned
    // SQLITE_ROW. Text is copied out because SQLite's own buffers do not outlive the next step.
    static DocumentRecord ReadDocument(const Statement& q) {
        DocumentRecord d;
        d.collection = q.Text(0);
        d.key = q.Text(1);
        d.owner = q.Text(2);
        d.body = q.Text(3);
        d.readPermission = static_cast<Permission>(q.Int(4));
        d.writePermission = static_cast<Permission>(q.Int(5));
        d.version = q.Int(6);
        d.updatedAt = q.Int(7);
        return d;
    }

    // The new version; nullopt with `error` empty when the expected version
    // did not match, with `error` set when the database failed.
    std::optional<int64_t> ApplyOne(const DocumentWrite& w, int64_t now, std::string* error) {
        // ApplyWrites() takes an empty text for a conflict, so one from an earlier call must not
        // survive to this point.
        if (error) error->clear();
        const DocumentRecord& d = w.document;
        std::string sql;
        // Both forms return a 0 for a deleted row, so a removal and a write are read in the same
        // way below. They differ when nothing matched: with a version that is a conflict, without
        // one a success.
        if (w.remove) {
            sql = w.expectedVersion
                      ? "DELETE FROM documents WHERE collection = ?1 AND key = ?2 AND owner = ?3"
                        " AND version = ?4 RETURNING 0"
                      : "DELETE FROM documents WHERE collection = ?1 AND key = ?2 AND owner = ?3"
                        " RETURNING 0";
        } else if (!w.expectedVersion) {
            // Without an expected version the write goes through in any case: a new document
            // starts at 1, an existing one goes from, say, 4 to 5. created_at is not in the update
            // part and keeps its first value.
            sql =
                "INSERT INTO documents (collection, key, owner, body, read_permission,"
                " write_permission, version, created_at, updated_at)"
                " VALUES (?1, ?2, ?3, ?5, ?6, ?7, 1, ?8, ?8)"
                " ON CONFLICT (collection, key, owner) DO UPDATE SET body = excluded.body,"
                " read_permission = excluded.read_permission,"
                " write_permission = excluded.write_permission,"
                " version = documents.version + 1, updated_at = excluded.updated_at"
                " RETURNING version";
        } else if (*w.expectedVersion == 0) {
            // Version 0 asks for a document that does not exist yet. If there is one, nothing is
            // inserted and no row comes back, which ends as a conflict.
            sql =
                "INSERT INTO documents (collection, key, owner, body, read_permission,"
                " write_permission, version, created_at, updated_at)"
                " VALUES (?1, ?2, ?3, ?5, ?6, ?7, 1, ?8, ?8)"
                " ON CONFLICT (collection, key, owner) DO NOTHING RETURNING version";
        } else {
            // Checks and raises the version in one statement: a document at 3 with 3 expected
            // becomes 4, while with 2 expected no row matches.
            sql =
                "UPDATE documents SET body = ?5, read_permission = ?6, write_permission = ?7,"
                " version = version + 1, updated_at = ?8"
                " WHERE collection = ?1 AND key = ?2 AND owner = ?3 AND version = ?4"
                " RETURNING version";
        }
        Statement q(db_, sql);
        if (!q.ok()) {
            if (error) *error = sqlite3_errmsg(db_);
            return std::nullopt;
        }
        q.Bind(1, d.collection);
        q.Bind(2, d.key);
        q.Bind(3, d.owner);
        // The parameters have the same numbers in all the statements above, with ?4 kept for the
        // version. An insert for version 0 has an expected version but no ?4, so the statement
        // itself is asked; the index is 0 when it does not name one.
        if (w.expectedVersion && sqlite3_bind_parameter_index(q.get(), "?4") > 0)
            q.Bind(4, *w.expectedVersion);
        // The DELETE statements have no parameters above ?4, so these are bound only for the
        // statements that write a body.
        if (!w.remove) {
            q.Bind(5, d.body);
            q.Bind(6, static_cast<int64_t>(d.readPermission));
            q.Bind(7, static_cast<int64_t>(d.writePermission));
            q.Bind(8, now);
        }
        const int rc = sqlite3_step(q.get());
        if (rc == SQLITE_ROW) {
            // Read first, because the column is no longer valid after the next step.
            const int64_t version = q.Int(0);
            // RETURNING rows are complete only once the statement has run out.
            while (sqlite3_step(q.get()) == SQLITE_ROW) {
            }
            return version;
        }
        // Neither a row nor a normal end: the database failed. The text set here keeps
        // ApplyWrites() from reporting a conflict.
        if (rc != SQLITE_DONE) {
            if (error) *error = sqlite3_errmsg(db_);
            return std::nullopt;
        }
        // Nothing removed without a version asked for is still a success.
        if (w.remove && !w.expectedVersion) return int64_t{0};
        // The statement ran but returned no row, so the version did not match or the document
        // already existed. The error is left empty to say so.
        return std::nullopt;
    }

    // Does the same as Fail() and FailText(). Three are needed because each returns an empty
    // optional of its caller's own type.
    std::optional<DocumentRecord> FailDocument(std::string* error) {
        if (error) *error = sqlite3_errmsg(db_);
        return std::nullopt;
    }

    std::optional<UserRecord> FindUser(const char* column, const std::string& value,
                                       std::string* error) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Lets the caller tell an unknown user, with an empty text, from a failed query.
        if (error) error->clear();
        // `column` is one of our own names, never outside text.
        Statement q(db_, std::string("SELECT id, short_id, display_name, token_hash,"
                                     " token_expires_at, created_at FROM users WHERE ") +
                             column + " = ?1");
        if (!q.ok()) {
            if (error) *error = sqlite3_errmsg(db_);
            return std::nullopt;
        }
        q.Bind(1, value);
        const int rc = sqlite3_step(q.get());
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) {
            if (error) *error = sqlite3_errmsg(db_);
            return std::nullopt;
        }
        UserRecord u;
        u.id = q.Text(0);
        u.shortId = q.Text(1);
        u.displayName = q.Text(2);
        u.tokenHash = q.Text(3);
        u.tokenExpiresAt = q.Int(4);
        u.createdAt = q.Int(5);
        return u;
    }

    // Runs the UPDATE `q`, which must change exactly one row; `otherwise`
    // is the error when it does not.
    bool UpdateOneRow(Statement& q, const char* otherwise, std::string* error) {
        if (sqlite3_step(q.get()) != SQLITE_DONE) return Fail(error).has_value();
        // SQLite counts the rows matched by the WHERE even if the new values equal the old ones,
        // so writing the same display name again passes. The count belongs to the latest change on
        // the handle, so it must be read before another statement runs.
        if (sqlite3_changes(db_) != 1) {
            if (error) *error = otherwise;
            return false;
        }
        return true;
    }

    std::optional<std::string> FailText(std::string* error) {
        if (error) *error = sqlite3_errmsg(db_);
        return std::nullopt;
    }
    std::optional<ConfigRecord> Fail(std::string* error) {
        if (error) *error = sqlite3_errmsg(db_);
        return std::nullopt;
    }

    // Statements of our own only (the migrations): nothing from outside.
    bool Exec(const std::string& sql, std::string* error) {
        // SQLite allocates this text on failure and the caller has to free it. It stays null on
        // success, and freeing null does nothing, so the early return leaks nothing.
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
        if (error) *error = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }

    // Called with mutex_ held, by Migrate() and SchemaVersion(). An empty table gives 0, so a new
    // database starts with migration 1.
    std::optional<int> Level(std::string* error) {
        Statement q(db_, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        if (!q.ok()) {
            // Before the first migration there is no table to ask.
            if (error) *error = sqlite3_errmsg(db_);
            return std::nullopt;
        }
        // An aggregate without GROUP BY returns one row even for an empty table, so anything but a
        // row is a failure.
        if (sqlite3_step(q.get()) != SQLITE_ROW) {
            if (error) *error = sqlite3_errmsg(db_);
            return std::nullopt;
        }
        return static_cast<int>(q.Int(0));
    }

    sqlite3* db_;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string* error) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent and nothing is made for it; "data/store.db" makes "data". An
    // error here is not reported on its own, since opening the file below then fails with a
    // message.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The file holds players' data: nobody else on the machine reads it.
    const mode_t old = umask(077);
    sqlite3* db = nullptr;
    // FULLMUTEX has SQLite lock its own handle for each single call; the store's mutex on top of
    // it holds several calls together.
    const int rc = sqlite3_open_v2(
        path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
        nullptr);
    // The mask belongs to the whole process, so it is put back before the result is looked at, on
    // success and failure alike. While it was set, a file created with mode 0644 came out as 0600.
    umask(old);
    if (rc != SQLITE_OK) {
        if (error) *error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "no memory");
        // SQLite usually hands out a handle even when opening fails, because the message is read
        // from it; it still has to be closed. It is null only when memory ran out, and closing
        // null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 5 seconds for a lock held by another process before a statement fails as busy.
    // Without it, a write during someone else's transaction would fail at once.
    sqlite3_busy_timeout(db, 5000);
    // Publishing from the command line while the server runs: readers go on
    // reading the old text while the new one is written.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // The store owns the handle from here on and closes it. The tables may not exist yet:
    // Migrate() comes next.
    return std::make_unique<SqliteStore>(db);
}

}  // namespace server
