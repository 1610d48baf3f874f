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

namespace server {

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
};

/// Opens a store by its address: a postgresql:// (or postgres://) URL, or else
/// the path of a SQLite file (created with its folder when missing). Null with
/// `error` set when it cannot be opened. Runs no migration.
std::unique_ptr<Store> OpenStore(const std::string& address, std::string* error);

}  // namespace server
