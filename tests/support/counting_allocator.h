// Counts the program's allocations, so a test can show that a steady path makes none.
//
// Linking this library replaces the global operator new and delete of the whole test binary: the
// plain, no-throw and aligned forms (libstdc++'s array forms call these), so that no library pairs
// one allocator's new with another's delete. A binary that links it holds no replacement of its own.
#pragma once

namespace mz::testing {

// Every global operator new so far, on every thread: compare two readings around the code under test.
long allocationsSoFar();

}  // namespace mz::testing
