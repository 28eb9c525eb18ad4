// Headless backend: scripted keyboard, joystick and mouse, examination by examination.
#include <array>
#include <vector>

#include "platform/common/input_state.h"
#include "platform/common/key_events.h"
#include "platform/common/keystate.h"
#include "platform/input.h"
#include "platform_fixture.h"

namespace {

using HeadlessInput = PlatformTest;

// Scripts keyboard, joystick and mouse states into the headless backend, runs the examine
// functions and checks what the query functions then answer. A query answers from the latest
// examination, so a state that is set or queued shows only after the next examine call. Queued
// states are used up one per examination, and the last one stays in force. The tests of the key
// event queue, the axis direction and the pad direction call the shared helpers directly, without
// the backend.
TEST_F(HeadlessInput, KeyIsReleasedOnlyAtTheExaminationAfterItWasDown) {
  using platform::kKeyEscape;
  using platform::kKeyLeftAlt;
  headless::queueKeyboard({{kKeyLeftAlt, kKeyEscape}, {kKeyLeftAlt}, {}});
  struct Step {
    bool altDown, escapeDown, altReleased, escapeReleased;
  };
  const Step steps[] = {
      {true, true, false, false},
      {true, false, false, true},
      {false, false, true, false},
      {false, false, false, false},  // the last queued state stays; nothing is released twice
  };
  // Both keys are asked about at every step, and the expected values depend on it: a release that
  // is not asked about is carried over to a later examination. Escape is down at the first
  // examination and up at the second, so its release reads true at the second and false at the
  // third.
  for (const Step& step : steps) {
    platform::examineKeyboard();
    EXPECT_EQ(platform::keyDown(kKeyLeftAlt), step.altDown);
    EXPECT_EQ(platform::keyDown(kKeyEscape), step.escapeDown);
    EXPECT_EQ(platform::keyReleased(kKeyLeftAlt), step.altReleased);
    EXPECT_EQ(platform::keyReleased(kKeyEscape), step.escapeReleased);
  }
  EXPECT_EQ(headless::keyboardExaminations(), 4);

  // Keys set directly count from the next examination; out-of-range codes read as up.
  headless::setKeyDown(platform::kKeySpace, true);
  EXPECT_FALSE(platform::keyDown(platform::kKeySpace));
  platform::examineKeyboard();
  EXPECT_TRUE(platform::keyDown(platform::kKeySpace));
  // -1 and kKeyCount lie just outside the valid codes, one on each side; setting them must be
  // harmless as well as reading them.
  for (int32_t code : {-1, platform::kKeyCount, 100000}) {
    headless::setKeyDown(code, true);
    EXPECT_FALSE(platform::keyDown(code));
    EXPECT_FALSE(platform::keyReleased(code));
  }
}

TEST_F(HeadlessInput, AReleaseSeenWithoutAskingIsReportedOnceToTheNextExaminationThatAsks) {
  using platform::kKeyP;
  // The global keys examine and ask; the player control examines twice and does not ask.
  headless::queueKeyboard({{}, {kKeyP}, {}, {}, {}, {}, {}});
  // Seven states are queued for seven examinations. P is down in the second and up from the third
  // on.
  platform::examineKeyboard();
  EXPECT_FALSE(platform::keyReleased(kKeyP));
  platform::examineKeyboard();
  EXPECT_TRUE(platform::keyDown(kKeyP));
  // The release happens here, but only keyDown is asked, so it stays pending and the fourth
  // examination reports it.
  platform::examineKeyboard();
  EXPECT_FALSE(platform::keyDown(kKeyP));
  platform::examineKeyboard();
  EXPECT_TRUE(platform::keyReleased(kKeyP));
  EXPECT_TRUE(platform::keyReleased(kKeyP)) << "every ask of one examination answers alike";
  platform::examineKeyboard();
  platform::examineKeyboard();
  platform::examineKeyboard();
  EXPECT_FALSE(platform::keyReleased(kKeyP)) << "reported twice";
}

// Feeds events straight into a queue and compares the whole key table after each examination.
// Presses in a row are taken together, while a release of a key just seen down waits for the next
// examination. The chord therefore shows three keys, then two, one and none, and two quick taps
// need four examinations to show both presses.
TEST(KeyEventQueue, TapsAndChordsAreSplitSoEveryKeyIsSeenDown) {
  using platform::common::KeyEventQueue;
  constexpr int32_t kAlt = platform::kKeyLeftAlt;
  constexpr int32_t kControl = platform::kKeyLeftControl;
  constexpr int32_t kPageUp = platform::kKeyPageUp;
  constexpr int32_t kP = platform::kKeyP;
  struct Event {
    int32_t key;
    bool down;
  };
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::vector<std::vector<int32_t>> examinations;  // keys down at each examination
  };
  const Case cases[] = {
      {"a tap", {{kP, true}, {kP, false}}, {{kP}, {}, {}}},
      {"a chord tap",
       {{kAlt, true},
        {kControl, true},
        {kPageUp, true},
        {kPageUp, false},
        {kControl, false},
        {kAlt, false}},
       {{kAlt, kControl, kPageUp}, {kAlt, kControl}, {kAlt}, {}}},
      {"two taps of one key",
       {{kP, true}, {kP, false}, {kP, true}, {kP, false}},
       {{kP}, {}, {kP}, {}}},
      {"autorepeat and a stray release change nothing",
       {{kAlt, false}, {kP, true}, {kP, true}, {kP, true}},
       {{kP}, {kP}}},
      {"out-of-range codes are ignored", {{-1, true}, {platform::kKeyCount, true}}, {{}}},
  };
  for (const Case& c : cases) {
    KeyEventQueue queue;
    for (const Event& e : c.events) platform::common::queueKeyEvent(queue, e.key, e.down);
    for (size_t i = 0; i < c.examinations.size(); ++i) {
      platform::common::takeExamination(queue);
      // Starts with every key up, so the comparison also catches a key that is down without being
      // listed.
      std::array<bool, platform::kKeyCount> expected{};
      for (int32_t k : c.examinations[i]) expected[k] = true;
      EXPECT_EQ(queue.down, expected) << c.name << ", examination " << i;
    }
    // A row must list enough examinations to use up its events, or this check fails.
    EXPECT_TRUE(queue.events.empty()) << c.name;
  }

  // A backlog is taken whole.
  KeyEventQueue queue;
  // The `<=` queues one event more than kMaxQueuedKeyEvents, alternating press and release. Taken
  // in the usual way these would need one examination per event; past the limit a single one
  // empties the queue.
  for (size_t i = 0; i <= platform::common::kMaxQueuedKeyEvents; ++i) {
    platform::common::queueKeyEvent(queue, kP, i % 2 == 0);
  }
  EXPECT_TRUE(platform::common::takeExamination(queue));
  EXPECT_TRUE(queue.events.empty());
  EXPECT_FALSE(platform::common::takeExamination(queue));
}

// The same pushed state is in place before and after the joystick becomes present, so the first
// zeros come from its absence alone. Only the sign of an axis is reported: -700 gives -1 and 3
// gives 1. Buttons count from 1 to 10, and 0 and 11 read as up.
TEST_F(HeadlessInput, JoystickReportsSignsAndButtonsOnlyWhenPresent) {
  platform::common::JoystickState pushed;
  pushed.x = -700;
  pushed.y = 3;
  platform::common::setJoystickButtonDown(pushed, 1, true);
  platform::common::setJoystickButtonDown(pushed, 10, true);
  platform::common::setJoystickButtonDown(pushed, 11, true);  // no such button: ignored
  headless::setJoystick(pushed);

  EXPECT_FALSE(platform::startJoystick());
  platform::examineJoystick();
  EXPECT_EQ(platform::joystickX(), 0);
  EXPECT_FALSE(platform::joystickButton(1));

  headless::setJoystickPresent(true);
  EXPECT_TRUE(platform::startJoystick());
  platform::examineJoystick();
  EXPECT_EQ(platform::joystickX(), -1);
  EXPECT_EQ(platform::joystickY(), 1);
  EXPECT_TRUE(platform::joystickButton(1));
  EXPECT_FALSE(platform::joystickButton(2));
  EXPECT_TRUE(platform::joystickButton(10));
  EXPECT_FALSE(platform::joystickButton(0));
  EXPECT_FALSE(platform::joystickButton(11));

  headless::queueJoystick({platform::common::JoystickState{}});
  platform::examineJoystick();
  EXPECT_EQ(platform::joystickX(), 0);
  EXPECT_FALSE(platform::joystickButton(1));
}

TEST_F(HeadlessInput, MouseMovementIsReportedOnceAndTheButtonStays) {
  headless::moveMouse(5, -2);
  headless::moveMouse(1, 1);
  headless::setMouseLeftButton(true);
  platform::examineMouse();
  // Moves between two examinations add up: 5 + 1 = 6 across and -2 + 1 = -1 down.
  EXPECT_EQ(platform::mouseDeltaX(), 6);
  EXPECT_EQ(platform::mouseDeltaY(), -1);
  EXPECT_TRUE(platform::mouseLeftButton());
  platform::examineMouse();
  EXPECT_EQ(platform::mouseDeltaX(), 0);
  EXPECT_TRUE(platform::mouseLeftButton());

  headless::queueMouse({{3, 4, true}, {0, 0, false}});
  platform::examineMouse();
  EXPECT_EQ(platform::mouseDeltaY(), 4);
  platform::examineMouse();
  // One examination more than there are queued states: the button stays as the last state left it,
  // and no movement is repeated.
  platform::examineMouse();
  EXPECT_FALSE(platform::mouseLeftButton());
  EXPECT_EQ(platform::mouseDeltaX(), 0);

  // Without the button, movement is not reported (it only ever drags the window).
  headless::moveMouse(7, 7);
  platform::examineMouse();
  EXPECT_EQ(platform::mouseDeltaX(), 0);
  EXPECT_EQ(platform::mouseDeltaY(), 0);
}

// The dead zone's edge already counts as a direction: 7999 gives 0, 8000 gives 1. -32768 is tested
// because it has no positive counterpart in 16 bits.
TEST(AxisDirection, DeadZoneDecidesTheDirection) {
  EXPECT_EQ(platform::common::axisDirection(0, 8000), 0);
  EXPECT_EQ(platform::common::axisDirection(7999, 8000), 0);
  EXPECT_EQ(platform::common::axisDirection(8000, 8000), 1);
  EXPECT_EQ(platform::common::axisDirection(-8000, 8000), -1);
  EXPECT_EQ(platform::common::axisDirection(-32768, 8000), -1);
}

// A single pad direction wins even against a stick pushed fully the other way. With both or
// neither pressed the stick decides, using a dead zone of 16384: 20000 gives 1 and 100 gives 0.
TEST(PadDirection, DirectionalPadGoesBeforeTheStick) {
  struct Case {
    bool minus, plus;
    int32_t stick;
    int32_t direction;
  };
  const Case cases[] = {
      {false, true, 0, 1},      {true, false, 0, -1},     {false, true, -32768, 1},
      {true, false, 32767, -1}, {false, false, 20000, 1}, {false, false, -20000, -1},
      {true, true, 20000, 1},   {true, true, 0, 0},       {false, false, 100, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::common::padDirection(c.minus, c.plus, c.stick, 16384), c.direction)
        << c.minus << c.plus << " stick " << c.stick;
  }
}

}  // namespace
