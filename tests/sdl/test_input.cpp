// The SDL backend's input with real X events sent by xdotool.
#include <SDL.h>

#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

constexpr int kPollPasses = 200;
constexpr int kPassMs = 10;

// One pass of the main loop as far as input goes: every pending window event, then the keyboard.
void inputPass() {
  while (platform::pollWindowEvent() != 0) {
  }
  platform::examineKeyboard();
}

class InputTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    xid_ = platform::windowNativeHandle(window_);
    ASSERT_NE(xid_, 0);
    for (int i = 0; i < kPollPasses && platform::foregroundWindow() != window_; ++i) {
      inputPass();
      platform::sleepMs(kPassMs);
    }
    ASSERT_EQ(platform::foregroundWindow(), window_) << "the window never got the focus";
  }

  // Sends `keys` (xdotool key names) to the window and runs passes until `scanCode` is held;
  // false when it never was.
  bool sendAndSeeHeld(const std::string& xdotoolArgs, int32_t scanCode) {
    run("xdotool " + xdotoolArgs);
    for (int i = 0; i < kPollPasses; ++i) {
      inputPass();
      if (platform::keyDown(scanCode)) return true;
      platform::sleepMs(kPassMs);
    }
    return false;
  }

  std::string window() const { return " --window " + std::to_string(xid_) + " "; }

  int64_t xid_ = 0;
};

TEST_F(InputTest, AKeyTapIsHeldOnceThenReleased) {
  struct Case {
    const char* name;
    int32_t scanCode;
  };
  const Case cases[] = {
      {"a", platform::kKeyA},           {"space", platform::kKeySpace},
      {"Left", platform::kKeyLeft},     {"Escape", platform::kKeyEscape},
      {"Alt_L", platform::kKeyLeftAlt}, {"KP_Enter", platform::kKeyNumpadEnter},
      {"F12", platform::kKeyF12},       {"Control_R", platform::kKeyRightControl}};
  for (const Case& c : cases) {
    ASSERT_TRUE(sendAndSeeHeld("key" + window() + c.name, c.scanCode)) << c.name;
    EXPECT_FALSE(platform::keyReleased(c.scanCode)) << c.name;
    EXPECT_FALSE(platform::keyDown(platform::kKeyB)) << c.name << " also shows as B";
    inputPass();
    EXPECT_FALSE(platform::keyDown(c.scanCode)) << c.name;
    EXPECT_TRUE(platform::keyReleased(c.scanCode)) << c.name;
    inputPass();
    EXPECT_FALSE(platform::keyReleased(c.scanCode)) << c.name << " released twice";
  }
}

TEST_F(InputTest, AHeldKeyStaysHeldThroughAutorepeat) {
  ASSERT_TRUE(sendAndSeeHeld("keydown" + window() + "d", platform::kKeyD));
  // Past the X server's autorepeat delay: repeated key-downs must not read as new presses.
  for (int i = 0; i < 100; ++i) {
    inputPass();
    ASSERT_TRUE(platform::keyDown(platform::kKeyD)) << "pass " << i;
    ASSERT_FALSE(platform::keyReleased(platform::kKeyD)) << "pass " << i;
    platform::sleepMs(kPassMs);
  }
  run("xdotool keyup" + window() + "d");
  bool released = false;
  for (int i = 0; i < kPollPasses && !released; ++i) {
    inputPass();
    released = platform::keyReleased(platform::kKeyD);
    platform::sleepMs(kPassMs);
  }
  EXPECT_TRUE(released);
  EXPECT_FALSE(platform::keyDown(platform::kKeyD));
}

// Examines the mouse over a few passes (SDL learns of pointer motion through X events, which may
// come a pass late) and adds up the movement it reports.
SDL_Point movementOverPasses() {
  SDL_Point total{0, 0};
  for (int i = 0; i < 20; ++i) {
    platform::sleepMs(kPassMs);
    platform::examineMouse();
    total.x += platform::mouseDeltaX();
    total.y += platform::mouseDeltaY();
  }
  return total;
}

// The window drag: the button goes down over the window, the pointer moves (also beyond the
// window, which keeps the pointer while the button is held) and the window follows.
TEST_F(InputTest, MouseMovesInDesktopPixelsWithTheLeftButton) {
  ASSERT_TRUE(platform::startMouse());
  run("xdotool mousemove 10 10");
  movementOverPasses();
  EXPECT_FALSE(platform::mouseLeftButton());
  run("xdotool mousedown 1");
  movementOverPasses();
  EXPECT_TRUE(platform::mouseLeftButton());

  run("xdotool mousemove 40 30");
  SDL_Point moved = movementOverPasses();
  EXPECT_EQ(moved.x, 30);
  EXPECT_EQ(moved.y, 20);

  // Moving the window under the still pointer is no movement.
  platform::moveWindow(window_, 30, 20);
  moved = movementOverPasses();
  EXPECT_EQ(moved.x, 0);
  EXPECT_EQ(moved.y, 0);

  run("xdotool mousemove 300 200");
  moved = movementOverPasses();
  EXPECT_EQ(moved.x, 260);
  EXPECT_EQ(moved.y, 170);
  EXPECT_TRUE(platform::mouseLeftButton());

  run("xdotool mouseup 1");
  movementOverPasses();
  EXPECT_FALSE(platform::mouseLeftButton());
}

}  // namespace
}  // namespace sdltest
