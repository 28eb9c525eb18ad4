// The platform tests' fixture: a reset headless backend and a temporary folder, with tiny image
// and sound files from the media writers.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/engine_test.h"

class PlatformTest : public test_support::EngineTest {
 protected:
  void SetUp() override { test_support::resetBackend(); }

  // Absolute path of `relative` below the temporary folder, with forward slashes.
  std::string at(const std::string& relative) const { return path(relative); }
};

// An uncompressed TGA of `width` by `height` grey pixels.
inline std::string tgaBytes(int width, int height) {
  return test_support::tgaText(width, height, 0x808080);
}

// A 16-bit mono PCM WAV of `frames` silent frames at 8000 Hz.
inline std::string wavBytes(uint32_t frames) {
  return test_support::asText(media::silentWav(frames, 8000));
}
