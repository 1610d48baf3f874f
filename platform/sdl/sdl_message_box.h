#pragma once
// A message for a player who started the game from a desktop menu and would
// never see what it printed on a terminal.

#include <string>

namespace platform {

/// Shows `message` in an error box and waits until it is closed. Returns
/// false, having shown nothing, when there is no display to show it on.
bool ShowErrorMessageBox(const std::string& title, const std::string& message);

}  // namespace platform
