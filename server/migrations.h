#pragma once
// The schema, as an ordered list of migrations both databases run. Each is a
// list of statements in the SQL both dialects share (TEXT, BIGINT, INTEGER,
// plain keys), applied in one transaction with its number recorded in
// schema_migrations, so a migration runs once per database and a failed one
// leaves nothing behind.

#include <string>
#include <vector>

namespace server {

struct Migration {
    int version = 0;
    std::string name;
    std::vector<std::string> statements;
};

/// Every migration, oldest first, numbered from 1 without gaps.
const std::vector<Migration>& Migrations();

}  // namespace server
