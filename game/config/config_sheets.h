#pragma once
// The sheet-name table: which importer reads which sheet of a configuration
// text into which part of the holder. Sheet names are matched exactly.

#include <cstdint>
#include <span>
#include <string_view>

namespace game {

class Game;
struct Config;

struct ConfigSheet {
    std::string_view Name;
    /// Reads `table` into `holder` (replacing what an earlier copy of the sheet
    /// left there); returns whether every cell read. `rows` receives the
    /// number of data lines kept.
    bool (*Import)(Game* game, Config& holder, std::string_view table, int32_t* rows);
};

/// Every sheet the game reads.
std::span<const ConfigSheet> ConfigSheets();

/// The sheet called exactly `name`, or null.
const ConfigSheet* FindConfigSheet(std::string_view name);

}  // namespace game
