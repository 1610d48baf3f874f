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
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void Bind(int index, const std::string& value) {
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    std::string Text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p == nullptr ? std::string() : std::string(p, sqlite3_column_bytes(stmt_, column));
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteStore final : public Store {
public:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    ~SqliteStore() override { sqlite3_close(db_); }

    const char* Kind() const override { return "sqlite"; }

    bool Migrate(std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!Exec("CREATE TABLE IF NOT EXISTS schema_migrations ("
                  " version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at BIGINT NOT NULL)",
                  error))
            return false;
        std::optional<int> current = Level(error);
        if (!current) return false;
        for (const Migration& m : Migrations()) {
            if (m.version <= *current) continue;
            if (!Exec("BEGIN IMMEDIATE", error)) return false;
            bool ok = true;
            for (const std::string& sql : m.statements) ok = ok && Exec(sql, error);
            if (ok) {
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
            if (!ok || !Exec("COMMIT", error)) {
                Exec("ROLLBACK", nullptr);
                if (error) *error = "migration " + std::to_string(m.version) + ": " + *error;
                return false;
            }
        }
        return true;
    }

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
        Statement q(db_,
                    "INSERT INTO config_texts (channel, body, etag, version, published_at)"
                    " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (channel) DO UPDATE SET"
                    " body = excluded.body, etag = excluded.etag, version = excluded.version,"
                    " published_at = excluded.published_at");
        if (!q.ok()) return Fail(error).has_value();
        q.Bind(1, channel);
        q.Bind(2, record.text);
        q.Bind(3, record.etag);
        q.Bind(4, static_cast<int64_t>(record.version));
        q.Bind(5, record.publishedAt);
        if (sqlite3_step(q.get()) != SQLITE_DONE) return Fail(error).has_value();
        return true;
    }

private:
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
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
        if (error) *error = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }

    std::optional<int> Level(std::string* error) {
        Statement q(db_, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        if (!q.ok()) {
            // Before the first migration there is no table to ask.
            if (error) *error = sqlite3_errmsg(db_);
            return std::nullopt;
        }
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
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The file holds players' data: nobody else on the machine reads it.
    const mode_t old = umask(077);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(
        path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
        nullptr);
    umask(old);
    if (rc != SQLITE_OK) {
        if (error) *error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "no memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    // Publishing from the command line while the server runs: readers go on
    // reading the old text while the new one is written.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    return std::make_unique<SqliteStore>(db);
}

}  // namespace server
