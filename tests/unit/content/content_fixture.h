// The content and frame tests' fixture: the environment on a 1024 x 768 screen (the design
// resolution the same) with its content folders and the sound layer running.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "tests/support/engine_test.h"

namespace content_test {

using test_support::MapTile;
using test_support::Pairs;

class ContentFixture : public test_support::EngineTest {
 protected:
  void SetUp() override {
    startOnScreen(1024, 768);
    platform::startSoundLayer();
    headless::clearLog();
  }

  static std::string lines(const std::vector<std::string>& all) {
    return test_support::crlfText(all);
  }
  static std::string segmentText(const std::vector<MapTile>& tiles) {
    return test_support::segmentText(tiles);
  }
  static std::string number(float value) { return test_support::number(value); }
};

}  // namespace content_test
