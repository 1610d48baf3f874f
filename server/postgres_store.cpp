#include "server/postgres_store.h"

#include <mutex>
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
        body();
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

class PostgresStore final : public Store {
public:
    explicit PostgresStore(std::unique_ptr<pqxx::connection> connection)
        : connection_(std::move(connection)) {}

    const char* Kind() const override { return "postgresql"; }

    bool Migrate(std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        return Guard(error, [&] {
            pqxx::work txn(*connection_);
            txn.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
            txn.exec(
                "CREATE TABLE IF NOT EXISTS schema_migrations ("
                " version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at BIGINT NOT NULL)");
            const int current =
                txn.exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0][0].as<int>();
            for (const Migration& m : Migrations()) {
                if (m.version <= current) continue;
                for (const std::string& sql : m.statements) txn.exec(sql);
                txn.exec_params(
                    "INSERT INTO schema_migrations (version, name, applied_at)"
                    " VALUES ($1, $2, CAST(EXTRACT(EPOCH FROM now()) AS BIGINT))",
                    m.version, m.name);
            }
            txn.commit();
        });
    }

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
            pqxx::nontransaction txn(*connection_);
            txn.exec("SELECT 1");
        });
    }

    std::optional<ConfigRecord> GetConfig(const std::string& channel, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        std::optional<ConfigRecord> found;
        if (error) error->clear();
        Guard(error, [&] {
            pqxx::nontransaction txn(*connection_);
            pqxx::result r = txn.exec_params(
                "SELECT body, etag, version, published_at FROM config_texts WHERE channel = $1",
                channel);
            if (r.empty()) return;
            ConfigRecord record;
            record.text = r[0][0].as<std::string>();
            record.etag = r[0][1].as<std::string>();
            record.version = r[0][2].as<int32_t>();
            record.publishedAt = r[0][3].as<int64_t>();
            found = std::move(record);
        });
        return found;
    }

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
            txn.exec_params(
                "INSERT INTO config_texts (channel, body, etag, version, published_at)"
                " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (channel) DO UPDATE SET"
                " body = excluded.body, etag = excluded.etag, version = excluded.version,"
                " published_at = excluded.published_at",
                channel, record.text, record.etag, record.version, record.publishedAt);
            txn.commit();
        });
    }

private:
    std::unique_ptr<pqxx::connection> connection_;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Store> OpenPostgresStore(const std::string& url, std::string* error) {
    std::unique_ptr<pqxx::connection> connection;
    if (!Guard(error, [&] { connection = std::make_unique<pqxx::connection>(url); }))
        return nullptr;
    return std::make_unique<PostgresStore>(std::move(connection));
}

}  // namespace server
