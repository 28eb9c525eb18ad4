// The test fixture on the environment: every test starts from a fresh engine (headless backend,
// decoders, engine state) and owns a temporary game folder, which it writes content into with the
// folder's writers (writeDefinition, writeSegment, writeTga...) and removes at the end. Steps:
// pass(), passes(n), passUntil(condition).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/ENV.h"
#include "platform/headless/control.h"
#include "platform/system.h"
#include "tests/support/environment.h"

namespace test_support {

class EngineTest : public ::testing::Test, protected GameFolder {
 protected:
  void SetUp() override { resetEngine(); }
  void TearDown() override { headless::resetHeadless(); }

  // A fresh engine on a `width` by `height` headless screen.
  void freshScreen(int32_t width, int32_t height) {
    resetEngine();
    ASSERT_NE(openScreen(width, height), 0);
  }

  // A fresh engine on a `width` by `height` headless screen whose design resolution is the same,
  // with the content folders of the game folder.
  void startOnScreen(int32_t width, int32_t height) {
    freshScreen(width, height);
    setDesignSize(static_cast<float>(width), static_cast<float>(height));
    useContentFolders();
  }

  // Stepping, as the game runs: main loop passes on the headless clock, or single frames.
  static void pass() { test_support::pass(); }
  static void passes(int32_t count) { test_support::passes(count); }
  template <typename Condition>
  static bool passUntil(Condition done, int32_t limit = kPassLimit) {
    return test_support::passUntil(done, limit);
  }
  static void frames(int32_t count) { test_support::frames(count); }
};

}  // namespace test_support
