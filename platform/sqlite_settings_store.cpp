#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/settings_store.h"

namespace platform {
namespace {

// One table of (key, value) with SQLite's own typing: TEXT, INTEGER or REAL.
// A transaction stays open between saves, so a set is cheap and a crash before
// Save() loses only what was not yet saved.
//
// A commit that fails on a full disk or an I/O error makes SQLite roll the
// whole transaction back. The changes since the last good commit are kept
// beside it and replayed into a new transaction, so that they stay visible
// and reach the disk with the next Save() that succeeds.
class SqliteSettingsStore final : public SettingsStore {
public:
    explicit SqliteSettingsStore(sqlite3* db) : db_(db) {}

    ~SqliteSettingsStore() override {
        if (ready_) Save();
        for (sqlite3_stmt* s : {get_, set_, del_, has_}) sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    /// False with `error` set when the store cannot be used; `damaged` when
    /// that is because the file is not a database or is broken.
    bool Init(std::string* error, bool* damaged) {
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value);";
        if (!Exec(setup, error)) {
            int code = sqlite3_errcode(db_) & 0xff;
            *damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
            return false;
        }
        // A file cut short can still open; its missing pages show only when
        // read. The store is small, so checking it all at start-up is cheap.
        std::string check = QuickCheck();
        if (check != "ok") {
            *damaged = true;
            if (error != nullptr) *error = "database disk image is malformed (" + check + ")";
            return false;
        }
        if (!Prepare("SELECT value FROM settings WHERE key = ?1", &get_, error)) return false;
        if (!Prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", &set_, error))
            return false;
        if (!Prepare("DELETE FROM settings WHERE key = ?1", &del_, error)) return false;
        if (!Prepare("SELECT 1 FROM settings WHERE key = ?1", &has_, error)) return false;
        ready_ = Exec("BEGIN", error);
        return ready_;
    }

    bool HasKey(const std::string& key) const override {
        Bind(has_, key);
        bool found = sqlite3_step(has_) == SQLITE_ROW;
        sqlite3_reset(has_);
        return found;
    }

    void DeleteKey(const std::string& key) override {
        pending_[key] = std::nullopt;
        ApplyDelete(key);
        KeepTransaction();
    }

    void DeleteAll() override {
        pending_.clear();
        pendingDeleteAll_ = true;
        Exec("DELETE FROM settings", nullptr);
        KeepTransaction();
    }

    void SetString(const std::string& key, const std::string& value) override {
        Set(key, Value{Value::Text, value, 0, 0});
    }

    void SetInt(const std::string& key, int value) override {
        Set(key, Value{Value::Int, {}, value, 0});
    }

    void SetFloat(const std::string& key, float value) override {
        Set(key, Value{Value::Real, {}, 0, value});
    }

    std::string GetString(const std::string& key, const std::string& fallback) const override {
        std::string result = fallback;
        Bind(get_, key);
        if (sqlite3_step(get_) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(get_, 0);
            int bytes = sqlite3_column_bytes(get_, 0);
            if (text != nullptr) result.assign(reinterpret_cast<const char*>(text), bytes);
        }
        sqlite3_reset(get_);
        return result;
    }

    int GetInt(const std::string& key, int fallback) const override {
        int result = fallback;
        Bind(get_, key);
        if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_INTEGER)
            result = sqlite3_column_int(get_, 0);
        sqlite3_reset(get_);
        return result;
    }

    float GetFloat(const std::string& key, float fallback) const override {
        float result = fallback;
        Bind(get_, key);
        if (sqlite3_step(get_) == SQLITE_ROW) {
            int type = sqlite3_column_type(get_, 0);
            if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
                result = static_cast<float>(sqlite3_column_double(get_, 0));
        }
        sqlite3_reset(get_);
        return result;
    }

    bool Save() override {
        KeepTransaction();
        std::string error;
        if (!Exec("COMMIT", &error)) {
            std::fprintf(stderr, "Settings store: commit failed: %s\n", error.c_str());
            KeepTransaction();
            return false;
        }
        pending_.clear();
        pendingDeleteAll_ = false;
        Exec("BEGIN", nullptr);
        return true;
    }

private:
    std::string QuickCheck() const {
        sqlite3_stmt* stmt = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
            result = sqlite3_errmsg(db_);
        } else {
            int rc = sqlite3_step(stmt);
            const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
            result = text != nullptr ? reinterpret_cast<const char*>(text) : sqlite3_errmsg(db_);
        }
        sqlite3_finalize(stmt);
        return result;
    }

    struct Value {
        enum Type { Text, Int, Real } type;
        std::string text;
        int i;
        double d;
    };

    void Set(const std::string& key, Value value) {
        ApplySet(key, value);
        pending_[key] = std::move(value);
        KeepTransaction();
    }

    void ApplySet(const std::string& key, const Value& value) {
        Bind(set_, key);
        switch (value.type) {
            case Value::Text:
                sqlite3_bind_text(set_, 2, value.text.data(), static_cast<int>(value.text.size()),
                                  SQLITE_TRANSIENT);
                break;
            case Value::Int:
                sqlite3_bind_int(set_, 2, value.i);
                break;
            case Value::Real:
                sqlite3_bind_double(set_, 2, value.d);
                break;
        }
        Step(set_);
    }

    void ApplyDelete(const std::string& key) {
        Bind(del_, key);
        sqlite3_step(del_);
        sqlite3_reset(del_);
    }

    // After SQLite rolled the transaction back on its own (a failed commit or
    // write), opens a new one holding every change not yet on disk.
    void KeepTransaction() {
        if (sqlite3_get_autocommit(db_) == 0) return;
        if (!Exec("BEGIN", nullptr)) return;
        if (pendingDeleteAll_) Exec("DELETE FROM settings", nullptr);
        for (const auto& [key, value] : pending_) {
            if (value)
                ApplySet(key, *value);
            else
                ApplyDelete(key);
        }
    }

    bool Exec(const char* sql, std::string* error) const {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            if (error != nullptr) *error = message != nullptr ? message : "unknown error";
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    bool Prepare(const char* sql, sqlite3_stmt** out, std::string* error) {
        if (sqlite3_prepare_v2(db_, sql, -1, out, nullptr) != SQLITE_OK) {
            if (error != nullptr) *error = sqlite3_errmsg(db_);
            return false;
        }
        return true;
    }

    static void Bind(sqlite3_stmt* stmt, const std::string& key) {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }

    void Step(sqlite3_stmt* stmt) const {
        if (sqlite3_step(stmt) != SQLITE_DONE)
            std::fprintf(stderr, "Settings store: write failed: %s\n", sqlite3_errmsg(db_));
        sqlite3_reset(stmt);
    }

    sqlite3* db_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    // Changes since the last good commit: a value, or none for a deletion.
    std::map<std::string, std::optional<Value>> pending_;
    bool pendingDeleteAll_ = false;
    bool ready_ = false;
};

// The store keeps the plain save: no one but its owner may read it. SQLite
// gives its journal files the mode of the database file, so a private
// database file is enough for new ones; older ones are fixed here too.
void MakeStorePrivate(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    for (const char* suffix : {"", "-wal", "-shm"}) MakeFilePrivate(path + suffix);
}

}  // namespace

std::unique_ptr<SettingsStore> OpenSqliteSettingsStore(const std::string& path, std::string* error,
                                                       bool* damaged) {
    bool broken = false;
    if (damaged != nullptr) *damaged = false;
    MakeStorePrivate(path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        if (error != nullptr) *error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    auto store = std::make_unique<SqliteSettingsStore>(db);
    if (!store->Init(error, &broken)) {
        if (damaged != nullptr) *damaged = broken;
        return nullptr;
    }
    return store;
}

std::unique_ptr<SettingsStore> OpenSqliteSettingsStoreRenewingDamaged(const std::string& path,
                                                                      std::string* error,
                                                                      std::string* movedTo,
                                                                      std::string* damage) {
    movedTo->clear();
    damage->clear();
    bool damaged = false;
    std::string why;
    auto store = OpenSqliteSettingsStore(path, &why, &damaged);
    if (store) return store;
    if (!damaged) {
        if (error != nullptr) *error = why;
        return nullptr;
    }
    // The journal files belong to the damaged database: left behind, SQLite
    // would replay them into the new one.
    std::string moveError;
    auto target = MoveAside(path, "damaged", &moveError);
    if (!target) {
        if (error != nullptr) *error = why + "; it could not be moved aside: " + moveError;
        return nullptr;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string journal = path + suffix;
        if (::access(journal.c_str(), F_OK) == 0 &&
            !RenameNoReplace(journal, *target + suffix, nullptr))
            MoveAside(journal, "damaged", nullptr);
    }
    *movedTo = *target;
    *damage = why;
    return OpenSqliteSettingsStore(path, error);
}

}  // namespace platform
