#pragma once
// The saved income graph of a data folder as a picture: the game's own graph
// card (game/scene/income_graph_template), drawn off screen by the headless
// recorder and SDL's software renderer, as the game's --screenshot is, with
// no game started.

#include <string>

#include "game/persistence/game_state_data.h"

namespace platform {
class SettingsStore;
}

namespace savetool {

/// The picture's size in pixels.
inline constexpr int kGraphPictureWidth = 1600;
inline constexpr int kGraphPictureHeight = 880;

/// Seconds between two points of the graph in the configuration the game
/// would start with on this folder: the copy kept in `settings` (may be null)
/// when it reads and is at least as new as the shipped one, else the shipped one.
double GraphIntervalSeconds(const platform::SettingsStore* settings);

/// Draws `graph` and writes it as a PNG to `path`: into a new file beside it
/// first, then moved into place, so a failure leaves what was there. The
/// caller has checked that `path` is not something other than a file.
bool WriteGraphPicture(const game::IncomeGraphData& graph, double intervalSeconds,
                       const std::string& path, std::string* error);

}  // namespace savetool
