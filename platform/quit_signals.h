#pragma once
// Termination signals as a request to quit. A logout, `kill` or Ctrl+C would
// otherwise end the game at once and lose everything since the last save, so
// the handler only notes the signal; the back-ends turn it into the ordinary
// quit notification, and the game saves on its way out as it does when the
// window closes.

namespace platform {

/// Makes SIGTERM, SIGINT and SIGHUP ask for a quit. Each handler lasts for one
/// signal: a second one of the same kind ends the process at once, for the
/// player whose game does not close.
void InstallQuitSignalHandlers();

/// True once for every time one of those signals arrived since the last call.
/// Back-ends ask it while they read their events.
bool TakeQuitSignal();

}  // namespace platform
