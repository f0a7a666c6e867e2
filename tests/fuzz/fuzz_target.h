// One entry point per fuzz target. Built with libFuzzer (MZ_LIBFUZZER) it is the fuzzer's
// LLVMFuzzerTestOneInput; in the game's own build each target registers under its name, so one
// replay test runs every kept input through every target without clang.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace mz::fuzz {

using Target = void (*)(const uint8_t* data, size_t size);

// Stops the run when a parser hands back something malformed: libFuzzer keeps the input as a
// crash, the replay test fails on it.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

#ifndef MZ_LIBFUZZER
bool registerTarget(const char* name, Target target);
#endif

}  // namespace mz::fuzz

#ifdef MZ_LIBFUZZER
#define MZ_FUZZ_TARGET(name)                                                \
  static void fuzzOne(const uint8_t* data, size_t size);                    \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    fuzzOne(data, size);                                                    \
    return 0;                                                               \
  }                                                                         \
  static void fuzzOne(const uint8_t* data, size_t size)
#else
#define MZ_FUZZ_TARGET(name)                                                                 \
  static void fuzzOne(const uint8_t* data, size_t size);                                     \
  [[maybe_unused]] static const bool kRegistered = mz::fuzz::registerTarget(#name, fuzzOne); \
  static void fuzzOne(const uint8_t* data, size_t size)
#endif
