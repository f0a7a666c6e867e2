/*
 * Puts a layer between SQLite and the system's VFS that forwards file operations but can make
 * opens, writes and syncs fail on demand. installFailingVfs registers it as the default and clears
 * the faults; a test then sets them through faults() and opens its database as usual. Each opened
 * file carries the system's own file behind a small wrapper, and the fault checks all read one
 * shared state, so a countdown spans every file opened through the layer.
 */
#include "platform/store/faults/failing_vfs.h"

#include <sqlite3.h>

#include <cstring>

namespace mz::platform::testing {
namespace {

// Null until build() has run, which is also how installFailingVfs knows whether to register.
sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs failingVfs;
sqlite3_io_methods failingMethods;
Faults current;

// Our file wraps the system's: its methods come first, the system's file follows in the same block.
struct FailingFile {
  // Must stay the first member: SQLite sees only a sqlite3_file pointer, and realOf casts that
  // back to the wrapper.
  sqlite3_file base;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<FailingFile*>(file)->real(); }

// Counts down over writes and syncs together. With ioErrorIn at 3, two calls pass and the third
// fails, leaving 0; from then on ioErrorLasts decides whether later calls fail too. A negative
// value turns the fault off.
bool ioErrorNow() {
  if (current.ioErrorIn < 0) return false;
  if (current.ioErrorIn == 0) return current.ioErrorLasts;
  return --current.ioErrorIn == 0;
}

// Checks for faults before touching the disk, so a refused write leaves the file as it was. Only
// growth costs space: 4096 bytes written at the end of a 4096-byte file take 4096 from freeBytes,
// while the same write at offset 0 takes none.
int failingWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  if (ioErrorNow()) return SQLITE_IOERR_WRITE;
  sqlite3_int64 size = 0;
  if (realOf(file)->pMethods->xFileSize(realOf(file), &size) != SQLITE_OK) return SQLITE_IOERR_FSTAT;
  const sqlite3_int64 growth = offset + amount - size;
  if (growth > 0) {
    if (growth > current.freeBytes) return SQLITE_FULL;
    current.freeBytes -= growth;
  }
  return realOf(file)->pMethods->xWrite(realOf(file), data, amount, offset);
}

int failingSync(sqlite3_file* file, int flags) {
  if (ioErrorNow()) return SQLITE_IOERR_FSYNC;
  return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int failingTruncate(sqlite3_file* file, sqlite3_int64 size) {
  sqlite3_int64 before = 0;
  // Shrinking from 8192 to 4096 bytes gives 4096 back. The maximum value is left alone, because
  // adding to it would overflow.
  if (realOf(file)->pMethods->xFileSize(realOf(file), &before) == SQLITE_OK && size < before &&
      current.freeBytes != std::numeric_limits<int64_t>::max()) {
    current.freeBytes += before - size;
  }
  return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

// Everything else goes straight to the system's file.
int passClose(sqlite3_file* file) { return realOf(file)->pMethods->xClose(realOf(file)); }
int passRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
  return realOf(file)->pMethods->xRead(realOf(file), data, amount, offset);
}
int passFileSize(sqlite3_file* file, sqlite3_int64* size) {
  return realOf(file)->pMethods->xFileSize(realOf(file), size);
}
// Locks are taken on the system's file, so connections that use another VFS still see them.
int passLock(sqlite3_file* file, int level) { return realOf(file)->pMethods->xLock(realOf(file), level); }
int passUnlock(sqlite3_file* file, int level) { return realOf(file)->pMethods->xUnlock(realOf(file), level); }
int passCheckReservedLock(sqlite3_file* file, int* out) {
  return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}
int passFileControl(sqlite3_file* file, int op, void* arg) {
  return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
}
int passSectorSize(sqlite3_file* file) { return realOf(file)->pMethods->xSectorSize(realOf(file)); }
int passDeviceCharacteristics(sqlite3_file* file) {
  return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}
// WAL mode shares its index through these four methods. Changes to that mapped memory do not pass
// through failingWrite and so use up neither the countdown nor freeBytes.
int passShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
  return realOf(file)->pMethods->xShmMap(realOf(file), page, pageSize, extend, out);
}
int passShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}
void passShmBarrier(sqlite3_file* file) { realOf(file)->pMethods->xShmBarrier(realOf(file)); }
int passShmUnmap(sqlite3_file* file, int deleteFlag) {
  return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}

int failingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* wrapper = reinterpret_cast<FailingFile*>(file);
  // Cleared first, so that a refused open leaves SQLite nothing to close.
  wrapper->base.pMethods = nullptr;
  // Refuses the main database only; journals and WAL files still open.
  if (current.refuseOpen && (flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
  // The name goes on as the same pointer, since SQLite can keep URI parameters behind it.
  const int rc = systemVfs->xOpen(systemVfs, name, wrapper->real(), flags, outFlags);
  // SQLite closes a file only when its methods are set; the system's may be set even on failure.
  if (wrapper->real()->pMethods) wrapper->base.pMethods = &failingMethods;
  return rc;
}

// The system's functions expect their own VFS as first argument, so each forwarder swaps ours for
// systemVfs.
int passDelete(sqlite3_vfs*, const char* name, int syncDir) { return systemVfs->xDelete(systemVfs, name, syncDir); }
int passAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return systemVfs->xAccess(systemVfs, name, flags, out);
}
int passFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return systemVfs->xFullPathname(systemVfs, name, size, out);
}
int passRandomness(sqlite3_vfs*, int size, char* out) { return systemVfs->xRandomness(systemVfs, size, out); }
int passSleep(sqlite3_vfs*, int micros) { return systemVfs->xSleep(systemVfs, micros); }
int passCurrentTime(sqlite3_vfs*, double* out) { return systemVfs->xCurrentTime(systemVfs, out); }
int passGetLastError(sqlite3_vfs*, int size, char* out) { return systemVfs->xGetLastError(systemVfs, size, out); }
int passCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return systemVfs->xCurrentTimeInt64(systemVfs, out); }

void build() {
  // Has to be looked up before registering: afterwards the default would be this layer, and each
  // call would forward to itself.
  systemVfs = sqlite3_vfs_find(nullptr);
  // Version 2 ends with the shared-memory methods. The last two slots belong to version 3's memory
  // mapping, which SQLite does not use at this version.
  failingMethods = sqlite3_io_methods{2,
                                      passClose,
                                      passRead,
                                      failingWrite,
                                      failingTruncate,
                                      failingSync,
                                      passFileSize,
                                      passLock,
                                      passUnlock,
                                      passCheckReservedLock,
                                      passFileControl,
                                      passSectorSize,
                                      passDeviceCharacteristics,
                                      passShmMap,
                                      passShmLock,
                                      passShmBarrier,
                                      passShmUnmap,
                                      nullptr,
                                      nullptr};
  std::memset(&failingVfs, 0, sizeof failingVfs);
  failingVfs.iVersion = 2;
  // SQLite allocates this many bytes per file, so it must cover the wrapper and the system's file
  // that real() finds right behind it.
  failingVfs.szOsFile = static_cast<int>(sizeof(FailingFile)) + systemVfs->szOsFile;
  failingVfs.mxPathname = systemVfs->mxPathname;
  failingVfs.zName = "failing";
  failingVfs.xOpen = failingOpen;
  failingVfs.xDelete = passDelete;
  failingVfs.xAccess = passAccess;
  failingVfs.xFullPathname = passFullPathname;
  failingVfs.xRandomness = passRandomness;
  failingVfs.xSleep = passSleep;
  failingVfs.xCurrentTime = passCurrentTime;
  failingVfs.xGetLastError = passGetLastError;
  failingVfs.xCurrentTimeInt64 = passCurrentTimeInt64;
  // The 1 makes it the default, so code that opens a database without naming a VFS gets the
  // faults.
  sqlite3_vfs_register(&failingVfs, 1);
}

}  // namespace

// A reference to the live state: a change takes effect at the next file operation, even on files
// already open.
Faults& faults() { return current; }

// Registers on the first call only; each later call just resets the faults, so a test can start
// from a clean state.
void installFailingVfs() {
  if (!systemVfs) build();
  current = Faults{};
}

// Names the VFS to open with when a connection should bypass the faults. Before installation it
// falls back to "unix".
const char* systemVfsName() { return systemVfs ? systemVfs->zName : "unix"; }

}  // namespace mz::platform::testing
