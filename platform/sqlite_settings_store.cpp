#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "platform/settings_store.h"

namespace platform {
namespace {

// One table of (key, value) with SQLite's own typing: TEXT, INTEGER or REAL.
// A transaction stays open between saves, so a set is cheap and a crash before
// Save() loses only what was not yet saved.
class SqliteSettingsStore final : public SettingsStore {
public:
    explicit SqliteSettingsStore(sqlite3* db) : db_(db) {}

    ~SqliteSettingsStore() override {
        Save();
        for (sqlite3_stmt* s : {get_, set_, del_, has_}) sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    bool Init(std::string* error) {
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value);";
        if (!Exec(setup, error)) return false;
        if (!Prepare("SELECT value FROM settings WHERE key = ?1", &get_, error)) return false;
        if (!Prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", &set_, error))
            return false;
        if (!Prepare("DELETE FROM settings WHERE key = ?1", &del_, error)) return false;
        if (!Prepare("SELECT 1 FROM settings WHERE key = ?1", &has_, error)) return false;
        return Exec("BEGIN", error);
    }

    bool HasKey(const std::string& key) const override {
        Bind(has_, key);
        bool found = sqlite3_step(has_) == SQLITE_ROW;
        sqlite3_reset(has_);
        return found;
    }

    void DeleteKey(const std::string& key) override {
        Bind(del_, key);
        sqlite3_step(del_);
        sqlite3_reset(del_);
    }

    void DeleteAll() override { Exec("DELETE FROM settings", nullptr); }

    void SetString(const std::string& key, const std::string& value) override {
        Bind(set_, key);
        sqlite3_bind_text(set_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        Step(set_);
    }

    void SetInt(const std::string& key, int value) override {
        Bind(set_, key);
        sqlite3_bind_int(set_, 2, value);
        Step(set_);
    }

    void SetFloat(const std::string& key, float value) override {
        Bind(set_, key);
        sqlite3_bind_double(set_, 2, value);
        Step(set_);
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
        std::string error;
        if (!Exec("COMMIT", &error)) {
            std::fprintf(stderr, "Settings store: commit failed: %s\n", error.c_str());
            return false;
        }
        return Exec("BEGIN", nullptr);
    }

private:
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
};

}  // namespace

std::unique_ptr<SettingsStore> OpenSqliteSettingsStore(const std::string& path, std::string* error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        if (error != nullptr) *error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    auto store = std::make_unique<SqliteSettingsStore>(db);
    if (!store->Init(error)) return nullptr;
    return store;
}

}  // namespace platform
