// The SDL backend's input with real X events sent by xdotool.
#include <SDL.h>

#include <vector>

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
    xid_ = platform::sdl::windowNativeHandle(window_);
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

TEST_F(InputTest, AKeyTapIsHeldThenReleasedOnce) {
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
    // xdotool may send a modifier with the key, whose release then comes first: the tap's release
    // is reported at the examination where it stops being held, and only there.
    bool held = true;
    for (int i = 0; i < kPollPasses && held; ++i) {
      inputPass();
      held = platform::keyDown(c.scanCode);
      EXPECT_EQ(platform::keyReleased(c.scanCode), !held) << c.name << " pass " << i;
    }
    EXPECT_FALSE(held) << c.name;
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

// Pushes a key event as SDL's X11 driver would queue it; SDL's own keyboard state is not touched,
// as when press and release arrive together in one pump.
void pushKey(SDL_Scancode scancode, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

int queuedEvents() {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(InputTest, APassTakesEveryQueuedEventAndKeepsTheKeys) {
  constexpr int kMotions = 600;
  for (int i = 0; i < kMotions; ++i) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = i % kScreenSide;
    motion.motion.y = i / kScreenSide;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    if (i == kMotions / 2) pushKey(SDL_SCANCODE_P, true);
  }
  ASSERT_GE(queuedEvents(), kMotions);
  EXPECT_EQ(platform::pollWindowEvent(), 1);
  EXPECT_EQ(queuedEvents(), 0);
  EXPECT_EQ(platform::pollWindowEvent(), 0);
  // The key-down taken among the motion reaches the keyboard.
  platform::examineKeyboard();
  EXPECT_TRUE(platform::keyDown(platform::kKeyP));

  // The keyboard's own examination empties the queue as well.
  for (int i = 0; i < kMotions; ++i) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
  }
  platform::examineKeyboard();
  EXPECT_EQ(queuedEvents(), 0);
}

// One pass of the game as the keyboard sees it: the global keys examine and ask for releases
// (`chord` held and `key` released, as a map step asks), then the player control examines twice
// without asking. Returns whether the global keys saw the chord's release.
bool globalThenPlayer(const std::vector<int32_t>& chord, int32_t key) {
  platform::examineKeyboard();
  bool held = true;
  for (int32_t k : chord) held = held && platform::keyDown(k);
  const bool released = platform::keyReleased(key);
  platform::examineKeyboard();
  platform::examineKeyboard();
  return held && released;
}

TEST_F(InputTest, TapsInOnePumpReachTheGlobalKeysOnceWhicheverExaminationTakesThem) {
  struct Case {
    const char* name;
    std::vector<SDL_Scancode> chord;  // held around the tap, pressed first and released last
    SDL_Scancode key;
    std::vector<int32_t> chordCodes;
    int32_t keyCode;
  };
  const Case cases[] = {
      {"P", {}, SDL_SCANCODE_P, {}, platform::kKeyP},
      {"Left Alt + Left Control + Page Up",
       {SDL_SCANCODE_LALT, SDL_SCANCODE_LCTRL},
       SDL_SCANCODE_PAGEUP,
       {platform::kKeyLeftAlt, platform::kKeyLeftControl},
       platform::kKeyPageUp},
  };
  for (const Case& c : cases) {
    // Taken by the global keys' own examination, then by the player control's.
    for (int skip = 0; skip < 3; ++skip) {
      for (int i = 0; i < skip; ++i) platform::examineKeyboard();
      for (SDL_Scancode k : c.chord) pushKey(k, true);
      pushKey(c.key, true);
      pushKey(c.key, false);
      for (auto k = c.chord.rbegin(); k != c.chord.rend(); ++k) pushKey(*k, false);
      int seen = 0;
      for (int pass = 0; pass < 10; ++pass) seen += globalThenPlayer(c.chordCodes, c.keyCode);
      EXPECT_EQ(seen, 1) << c.name << " after " << skip << " examinations";
      EXPECT_FALSE(platform::keyDown(c.keyCode)) << c.name;
    }
  }

  // Left Alt + Escape is held together at one examination of the global keys, even when the
  // player control took the tap first.
  platform::examineKeyboard();
  platform::keyReleased(platform::kKeyF10);
  platform::examineKeyboard();  // the player control's
  pushKey(SDL_SCANCODE_LALT, true);
  pushKey(SDL_SCANCODE_ESCAPE, true);
  pushKey(SDL_SCANCODE_ESCAPE, false);
  pushKey(SDL_SCANCODE_LALT, false);
  platform::examineKeyboard();  // the player control's second examination takes the press
  platform::examineKeyboard();  // the global keys'
  EXPECT_TRUE(platform::keyDown(platform::kKeyLeftAlt) && platform::keyDown(platform::kKeyEscape));
}

}  // namespace
}  // namespace sdltest
