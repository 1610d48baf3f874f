#pragma once
// The default store: one SQLite file, nothing to install or run beside the
// server. One connection, used by one request at a time.

#include <memory>
#include <string>

#include "server/store.h"

namespace server {

/// Opens (or creates, 0600, with its folder) the SQLite file at `path`.
std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string* error);

}  // namespace server
