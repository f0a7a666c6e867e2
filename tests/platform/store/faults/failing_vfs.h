// A SQLite VFS around the system's one that fails opens and writes where a test asks: a full disk,
// an I/O error at a chosen write, a file that cannot be opened. Registered as the default VFS, so
// the store under test uses it without knowing.
#pragma once

#include <cstdint>
#include <limits>

namespace mz::platform::testing {

struct Faults {
  // Bytes the files may still grow by; a write that needs more fails with SQLITE_FULL.
  int64_t freeBytes = std::numeric_limits<int64_t>::max();
  // Counts down with every write and sync; the one that reaches zero fails with SQLITE_IOERR.
  int64_t ioErrorIn = -1;
  // Every write and sync fails with SQLITE_IOERR once the countdown has run out, not just that one.
  bool ioErrorLasts = false;
  // Opening the main database file fails with SQLITE_CANTOPEN (as for a file the player may not read).
  bool refuseOpen = false;
};

// The faults now in force; reset them to let everything through again.
Faults& faults();
// Registers the failing VFS as SQLite's default (once) and clears the faults.
void installFailingVfs();
// The name of the system's own VFS, for readers that must see the file as it is.
const char* systemVfsName();

}  // namespace mz::platform::testing
