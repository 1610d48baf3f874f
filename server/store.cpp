#include "server/store.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace server {

std::unique_ptr<Store> OpenStore(const std::string& address, std::string* error) {
    if (address.starts_with("postgresql://") || address.starts_with("postgres://"))
        return OpenPostgresStore(address, error);
    return OpenSqliteStore(address, error);
}

}  // namespace server
