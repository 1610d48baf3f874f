#include "server/migrations.h"

namespace server {

const std::vector<Migration>& Migrations() {
    static const std::vector<Migration> list = {
        {1,
         "configuration texts",
         {"CREATE TABLE config_texts ("
          " channel TEXT PRIMARY KEY,"
          " body TEXT NOT NULL,"
          " etag TEXT NOT NULL,"
          " version INTEGER NOT NULL,"
          " published_at BIGINT NOT NULL)"}},
        // The players' documents (cloud saves, scores, rewards). One table
        // for every collection, as document stores keep them: a document is
        // found by (collection, key, owner); the permission columns say who
        // may read and write it, checked in one place on every request; the
        // version makes writes optimistic (a write names the version it read).
        {2,
         "documents",
         {"CREATE TABLE documents ("
          " collection TEXT NOT NULL,"
          " key TEXT NOT NULL,"
          " owner TEXT NOT NULL,"
          " body TEXT NOT NULL,"
          " read_permission INTEGER NOT NULL,"
          " write_permission INTEGER NOT NULL,"
          " version BIGINT NOT NULL,"
          " created_at BIGINT NOT NULL,"
          " updated_at BIGINT NOT NULL,"
          " PRIMARY KEY (collection, key, owner))",
          "CREATE INDEX documents_by_owner ON documents (owner, collection)"}},
        // Anonymous players. The token is a bearer secret: only its hash is
        // kept, so a copy of the database signs nobody in.
        {3,
         "users",
         {"CREATE TABLE users ("
          " id TEXT PRIMARY KEY,"
          " short_id TEXT NOT NULL UNIQUE,"
          " display_name TEXT NOT NULL,"
          " token_hash TEXT NOT NULL UNIQUE,"
          " token_expires_at BIGINT NOT NULL,"
          " created_at BIGINT NOT NULL)",
          "CREATE INDEX documents_by_key ON documents (collection, key)"}},
        // The verifier's ranked scores, one row per verified "high-score"
        // document, so that a leaderboard page and a player's own place are
        // read from an index instead of every score.
        {4,
         "ranked scores",
         {"CREATE TABLE score_index ("
          " key TEXT NOT NULL,"
          " owner TEXT NOT NULL,"
          " player_level INTEGER NOT NULL,"
          " score DOUBLE PRECISION NOT NULL,"
          " global_rank BIGINT NOT NULL,"
          " level_rank BIGINT NOT NULL,"
          " PRIMARY KEY (key, owner))",
          "CREATE INDEX score_index_by_global_rank ON score_index (global_rank)",
          "CREATE INDEX score_index_by_level_rank ON score_index (player_level, level_rank)",
          "CREATE INDEX score_index_by_score ON score_index (score)",
          "CREATE INDEX score_index_by_level_score ON score_index (player_level, score)"}},
    };
    return list;
}

}  // namespace server
