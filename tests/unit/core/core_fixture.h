// The engine core's tests' fixture: the environment with the game folder as the working folder and
// a CORE folder in it.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/engine_test.h"

class CoreFolder : public test_support::EngineTest {
 protected:
  void SetUp() override {
    enter();  // before the reset: the engine state takes its base path from the working folder
    std::filesystem::create_directory(root() / "CORE");
    EngineTest::SetUp();
  }

  void writeCore(const std::string& name, const std::string& bytes) {
    writeFile("CORE/" + name, bytes);
  }
};

using test_support::crlfLines;

// A mono 16-bit PCM WAV file of `frames` silent frames.
inline std::string silentWav(uint32_t frames) {
  return test_support::asText(media::silentWav(frames, 22050));
}
