// What the fuzz targets share: their input as a byte string, invariant checks, and the folder
// prefix under which they register their files in memory (a folder that exists nowhere on disk).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"

// Files the targets read come from memory under this prefix, never from the disk. It is short so
// that the paths built under it fit in a string's inline buffer: each heap allocation costs the
// sanitizers a stack trace, and the readers build paths for every file they look at.
constexpr const char* kMemoryFolder = "/@m/";

inline std::string inputBytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void check(bool condition, const char* target, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "%s invariant broken: %s\n", target, what);
    std::abort();
  }
}

// Inputs naming ever new files would grow the remembered failed look-ups without end (the engine
// forgets them at each map switch); the targets forget them every so many runs.
inline void forgetLookupsNowAndThen() {
  constexpr int kRunsBetweenForgetting = 1024;
  static int runs = 0;
  if (++runs % kRunsBetweenForgetting == 0) platform::forgetFileLookups();
}
