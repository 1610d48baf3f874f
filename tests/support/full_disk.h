#pragma once
// A disk that can be made to run full, for the settings store: while full,
// every write SQLite makes fails as a full disk does (SQLITE_FULL), and
// reads go on working. It wraps the system's own SQLite file layer and takes
// its place as the default for this process, so every store opened after
// Install() (the game's too) goes through it.

namespace testsupport {

class FullDisk {
public:
    /// Makes the wrapped file layer the default. Safe to call more than once.
    static void Install();
    /// While true, writes fail.
    static void SetFull(bool full);
    /// Writes refused since Install().
    static int RefusedWrites();
};

}  // namespace testsupport
