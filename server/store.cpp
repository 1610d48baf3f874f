/*
 * Builds the SQL tail that both stores use for ranked-score queries, and picks the store from its
 * address. Column and operator text comes only from the two enum switches, so a query's values
 * never enter the statement.
 */
#include "server/store.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace server {

namespace {

const char* ColumnName(ScoreColumn column) {
    switch (column) {
        case ScoreColumn::PlayerLevel:
            return "s.player_level";
        case ScoreColumn::Score:
            return "s.score";
        case ScoreColumn::GlobalRank:
            return "s.global_rank";
        case ScoreColumn::LevelRank:
            return "s.level_rank";
    }
    // Reached only by a value cast from outside the enum; the text is still a valid column.
    return "s.global_rank";
}

const char* OperatorText(Comparison op) {
    switch (op) {
        case Comparison::Equal:
            return " = ";
        case Comparison::Less:
            return " < ";
        case Comparison::LessOrEqual:
            return " <= ";
        case Comparison::Greater:
            return " > ";
        case Comparison::GreaterOrEqual:
            return " >= ";
    }
    return " = ";
}

}  // namespace

std::string RankedScoreClauses(const ScoreQuery& query, bool dollarPlaceholders) {
    int next = 1;
    // Each call takes the next number, so the order of calls fixes the order of binding. One
    // filter of score >= x with no order gives " WHERE s.score >= ?1 ORDER BY s.global_rank LIMIT
    // ?2".
    auto placeholder = [&] { return (dollarPlaceholders ? "$" : "?") + std::to_string(next++); };
    std::string sql;
    for (size_t i = 0; i < query.filters.size(); ++i) {
        const ScoreFilter& f = query.filters[i];
        sql += i == 0 ? " WHERE " : " AND ";
        sql += ColumnName(f.column);
        sql += OperatorText(f.op);
        sql += placeholder();
    }
    // Only the order asked for, so that an index can answer it without a
    // sort; without one, the global rank.
    sql += " ORDER BY ";
    for (size_t i = 0; i < query.orderBy.size(); ++i) {
        sql += i == 0 ? "" : ", ";
        sql += ColumnName(query.orderBy[i].column);
        sql += query.orderBy[i].descending ? " DESC" : "";
    }
    if (query.orderBy.empty()) sql += "s.global_rank";
    sql += " LIMIT " + placeholder();
    return sql;
}

std::unique_ptr<Store> OpenStore(const std::string& address, std::string* error) {
    // The match is case-sensitive; every other string, an empty one included, goes to SQLite as a
    // path.
    if (address.starts_with("postgresql://") || address.starts_with("postgres://"))
        return OpenPostgresStore(address, error);
    return OpenSqliteStore(address, error);
}

}  // namespace server
