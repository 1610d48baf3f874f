#pragma once
// The store for real infrastructure: PostgreSQL by a postgresql:// URL.
// Several server processes can share one database; the schema migrations
// take a lock so that two starting at once do not run one twice.

#include <memory>
#include <string>

#include "server/store.h"

namespace server {

/// Connects to the database at `url`. Null with `error` set when it refuses.
std::unique_ptr<Store> OpenPostgresStore(const std::string& url, std::string* error);

}  // namespace server
