// The game flow run through whole main loop passes.
//
// The attract timer stepping the opening screens to the title, and the start button with and
// without a joystick.
#include <climits>

#include "platform/common/input_state.h"
#include "tests/unit/world/rules_fixture.h"
#include "world/thegame.h"

namespace rules_test {
namespace {

// Follows the game from screen to screen by running main loop passes, or by calling advanceScreens
// with the clock set by hand. The opening screens go from 1003 down to 1000, the title, where the
// timer stops changing the map. The start button leads from the title to map 0. Each test sets
// SCRSWITCHMS, so that the timer either drives the change or stays out of the way.
constexpr int32_t kScreenMaps[] = {1003, 1002, 1001, 1000};
// An interval the attract timer never reaches within a test.
constexpr int32_t kNoSwitch = 100000000;

class GameFlowTest : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    defineKind("BILD", {{"worldFTileIsActive", "1"}});
    // Defined without worldFTileIsActive; the start button test uses it for a title on which
    // starting has no effect.
    defineKind("LEER", {});
    for (int32_t map : kScreenMaps) writeSegment(map, 0, {{"BILD", 10, 10, 8, 8}});
  }

  // The map current after each pass, and the tick at which each new one became current.
  struct Visit {
    int32_t map, pass, tick;
  };
  // Runs all the passes, also after the title is reached, so a result of four visits shows that
  // the title is not left again.
  static std::vector<Visit> runUntilTitle(int32_t maxPasses) {
    std::vector<Visit> visits;
    for (int32_t n = 1; n <= maxPasses; ++n) {
      // Read before the pass, because the sleep inside the pass moves the clock on.
      const int32_t tick = platform::ticks();
      pass();
      if (visits.empty() || visits.back().map != engine.currentMap) {
        visits.push_back({engine.currentMap, n, tick});
      }
    }
    return visits;
  }
};

TEST_F(GameFlowTest, WithoutIntervalEachTextScreenLastsAFrame) {
  // The time shown must exceed the interval, so with 0 a single millisecond is enough.
  engine.SCRSWITCHMS = 0;
  engine.nextMap = 1003;
  const std::vector<Visit> visits = runUntilTitle(30);
  ASSERT_EQ(visits.size(), 4u);
  for (size_t i = 0; i < visits.size(); ++i) EXPECT_EQ(visits[i].map, kScreenMaps[i]);
  // A screen loads in no headless time; its first frame a millisecond later leaves it.
  for (size_t i = 1; i < visits.size(); ++i) EXPECT_LE(visits[i].pass - visits[i - 1].pass, 2);
  EXPECT_EQ(engine.nextMap, 1000);
}

TEST_F(GameFlowTest, FiveSecondsPerTextScreenBringTheTitleAfterFifteen) {
  engine.SCRSWITCHMS = 5000;
  engine.multitaskConfigured = 10;
  engine.nextMap = 1003;
  // At 10 ms a pass, 1600 passes give 16 seconds, one more than the three text screens need.
  const std::vector<Visit> visits = runUntilTitle(1600);
  ASSERT_EQ(visits.size(), 4u);
  for (size_t i = 0; i < visits.size(); ++i) EXPECT_EQ(visits[i].map, kScreenMaps[i]);
  for (size_t i = 1; i < visits.size(); ++i) {
    const int32_t shown = visits[i].tick - visits[i - 1].tick;
    EXPECT_GT(shown, 5000) << visits[i - 1].map;
    // Allows three passes of 10 ms for the load and for noticing the end of the interval. Over
    // three screens that is 90 ms, within the 15100 checked below.
    EXPECT_LE(shown, 5000 + 3 * 10) << visits[i - 1].map;
  }
  EXPECT_GT(visits[3].tick, 15000);
  EXPECT_LT(visits[3].tick, 15100);
}

TEST_F(GameFlowTest, TimerStepsScreensAndRestartsEverywhere) {
  struct Case {
    int32_t map, nextMapAfter, pausedAfter;
  };
  // Only the opening screens clear the pause, the title included although its map stays. On other
  // maps the pause remains, but the timer still restarts.
  const Case cases[] = {{1003, 1002, 0}, {1002, 1001, 0}, {1001, 1000, 0}, {1000, 1000, 0},
                        {999, 999, 1},   {0, 0, 1},       {2, 2, 1}};
  engine.SCRSWITCHMS = 500;
  for (const Case& c : cases) {
    engine.currentMap = c.map;
    engine.nextMap = c.map;
    engine.gamePaused = 1;
    engine.lastScreenSwitchTick = 1000;
    // 1500 - 1000 equals the interval exactly and must not fire; one tick more does.
    headless::setTicks(1500);
    advanceScreens();
    EXPECT_EQ(engine.nextMap, c.map) << "not yet at exactly the interval, map " << c.map;
    EXPECT_EQ(engine.lastScreenSwitchTick, 1000);
    headless::setTicks(1501);
    advanceScreens();
    EXPECT_EQ(engine.nextMap, c.nextMapAfter) << c.map;
    EXPECT_EQ(engine.gamePaused, c.pausedAfter) << c.map;
    EXPECT_EQ(engine.lastScreenSwitchTick, 1501) << c.map;
  }
}

TEST_F(GameFlowTest, HugeIntervalNeverFires) {
  // The time passed is INT32_MAX - 100, just short of the interval. The sum of last tick and
  // interval would not fit an int32_t, so the check must not depend on it.
  engine.SCRSWITCHMS = INT32_MAX;
  engine.currentMap = 1003;
  engine.nextMap = 1003;
  engine.lastScreenSwitchTick = 100;
  headless::setTicks(INT32_MAX);
  advanceScreens();
  EXPECT_EQ(engine.nextMap, 1003);
  EXPECT_EQ(engine.lastScreenSwitchTick, 100);
}

TEST_F(GameFlowTest, StartButtonByDeviceAndMap) {
  struct Case {
    int32_t map;
    const char* tileKind;
    bool joystick, space, button10;
    int32_t nextMapAfter;
  };
  // Map 0 means the game was started, which works from 1000 and 999. With a joystick present only
  // its button counts and the space key is ignored; without one it is the space key.
  const Case cases[] = {
      {1000, "BILD", false, true, false, 0},     {999, "BILD", false, true, false, 0},
      {1000, "BILD", true, true, false, 1000},   {1000, "BILD", true, false, true, 0},
      {1000, "BILD", false, false, false, 1000}, {1, "BILD", false, true, false, 1},
      {1003, "BILD", false, true, false, 1003},  {1000, "LEER", false, true, false, 1000},
  };
  for (const Case& c : cases) {
    // A new backend for each case keeps keys and joystick state from reaching the next one.
    test_support::resetBackend();
    test_support::openScreen(1024, 768);
    platform::startKeyboard();
    // Must come before startJoystick, whose result tells the engine whether a joystick is there.
    headless::setJoystickPresent(c.joystick);
    engine.joystickPresent = platform::startJoystick() ? 1 : 0;
    // Keeps the attract timer quiet, so that a changed nextMap can only come from the start
    // button.
    engine.SCRSWITCHMS = kNoSwitch;
    loadLevel(c.map, {{c.tileKind, 10, 10, 8, 8}});
    headless::setKeyDown(platform::kKeySpace, c.space);
    platform::common::JoystickState stick;
    platform::common::setJoystickButtonDown(stick, kStartJoystickButton, c.button10);
    headless::setJoystick(stick);
    pass();
    EXPECT_EQ(engine.nextMap, c.nextMapAfter)
        << "map " << c.map << " " << c.tileKind << " joystick " << c.joystick;
  }
}

}  // namespace
}  // namespace rules_test
