/*
 * Puts a thin SQLite file layer (VFS) in front of the system's default one and can make its writes
 * fail on demand. Install() registers the wrapper; from then on Open() pairs each file SQLite
 * opens with a file of the real layer, and the file methods forward to that inner file. Write()
 * alone consults the `full` flag, so reads, locks, truncation, syncs and shared memory go on as
 * usual. The flag, the counter and the layer pointer are global, so they apply to all connections
 * that use the wrapper.
 */
#include "tests/support/full_disk.h"

#include <sqlite3.h>

#include <atomic>

namespace testsupport {
namespace {

// Atomic, so a test may switch it while another thread is inside SQLite.
std::atomic<bool> full{false};
std::atomic<int> refused{0};
// Null until Install() has run, which also uses it as its "already done" mark. The layer functions
// below rely on it being set.
sqlite3_vfs* real = nullptr;
// SQLite keeps a pointer to this structure after registration, so it must live as long as the
// process.
sqlite3_vfs wrapper;

// Each open file is the real layer's file, preceded by our own methods.
struct WrappedFile {
    // Must stay the first member: SQLite only knows a sqlite3_file pointer, and the casts to
    // WrappedFile rely on both having the same address.
    sqlite3_file base;
    sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* f) {
    return reinterpret_cast<WrappedFile*>(f)->inner;
}

// Frees only the inner file, which Open() allocated; the memory of `f` itself belongs to SQLite.
int Close(sqlite3_file* f) {
    sqlite3_file* inner = Inner(f);
    int rc = inner->pMethods != nullptr ? inner->pMethods->xClose(inner) : SQLITE_OK;
    sqlite3_free(inner);
    return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    return Inner(f)->pMethods->xRead(Inner(f), p, n, at);
}
// Refuses before the real layer is reached, so a failed write leaves the file untouched, with no
// partial data.
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    if (full) {
        ++refused;
        return SQLITE_FULL;
    }
    return Inner(f)->pMethods->xWrite(Inner(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Inner(f)->pMethods->xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Inner(f)->pMethods->xFileSize(Inner(f), size);
}
int Lock(sqlite3_file* f, int l) {
    return Inner(f)->pMethods->xLock(Inner(f), l);
}
int Unlock(sqlite3_file* f, int l) {
    return Inner(f)->pMethods->xUnlock(Inner(f), l);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Inner(f)->pMethods->xSectorSize(Inner(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Inner(f)->pMethods->xShmBarrier(Inner(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag);
}

// Version 2: enough for the shared memory of WAL mode, no memory mapping.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

// SQLite provides szOsFile bytes for `f`, just enough for a WrappedFile. The real layer needs room
// of its own size, hence the separate block.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<WrappedFile*>(f);
    // SQLite calls xClose only when pMethods is set. It stays null until the open has succeeded,
    // so the failure paths here must clean up by themselves.
    wrapped->base.pMethods = nullptr;
    wrapped->inner = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
    if (wrapped->inner == nullptr) return SQLITE_NOMEM;
    // Cleared so that, after a failed open, a value found here is known to come from the real
    // layer.
    wrapped->inner->pMethods = nullptr;
    int rc = real->xOpen(real, name, wrapped->inner, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A layer may set its methods even when its open fails, and then expects a close. SQLite
        // cannot see the inner file, so that close is made here.
        if (wrapped->inner->pMethods != nullptr) wrapped->inner->pMethods->xClose(wrapped->inner);
        sqlite3_free(wrapped->inner);
        return rc;
    }
    wrapped->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// This and the following functions drop the first argument, which is our wrapper, and pass `real`
// instead, because the real layer expects its own structure.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return real->xFullPathname(real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return real->xDlOpen(real, name);
}
void DlError(sqlite3_vfs*, int n, char* out) {
    real->xDlError(real, n, out);
}
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return real->xDlSym(real, h, sym);
}
void DlClose(sqlite3_vfs*, void* h) {
    real->xDlClose(real, h);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return real->xRandomness(real, n, out);
}
int Sleep(sqlite3_vfs*, int us) {
    return real->xSleep(real, us);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return real->xCurrentTime(real, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return real->xGetLastError != nullptr ? real->xGetLastError(real, n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return real->xCurrentTimeInt64(real, out);
}

}  // namespace

void FullDisk::Install() {
    // A second run would find the wrapper as the default and store it in `real`, and each
    // forwarded call would then call itself without end.
    if (real != nullptr) return;
    sqlite3_initialize();
    real = sqlite3_vfs_find(nullptr);
    wrapper = sqlite3_vfs{};
    // Version 2 is the one that adds xCurrentTimeInt64.
    wrapper.iVersion = 2;
    // SQLite allocates this many bytes for each file it opens, so it must be the size of our
    // structure, not of the real layer's.
    wrapper.szOsFile = static_cast<int>(sizeof(WrappedFile));
    wrapper.mxPathname = real->mxPathname;
    wrapper.zName = "mv-full-disk";
    wrapper.xOpen = Open;
    wrapper.xDelete = Delete;
    wrapper.xAccess = Access;
    wrapper.xFullPathname = FullPathname;
    wrapper.xDlOpen = DlOpen;
    wrapper.xDlError = DlError;
    wrapper.xDlSym = DlSym;
    wrapper.xDlClose = DlClose;
    wrapper.xRandomness = Randomness;
    wrapper.xSleep = Sleep;
    wrapper.xCurrentTime = CurrentTime;
    wrapper.xGetLastError = GetLastError;
    wrapper.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes it the default. Connections opened earlier keep the layer they were opened with.
    sqlite3_vfs_register(&wrapper, 1);
}

// Takes effect from the next write, also on files that are already open through the wrapper.
void FullDisk::SetFull(bool value) {
    full = value;
}

// The count is not reset by SetFull(), so a test with several full phases should compare the
// values before and after.
int FullDisk::RefusedWrites() {
    return refused;
}

}  // namespace testsupport
