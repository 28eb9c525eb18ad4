// Headless backend: scripted keyboard, joystick and mouse, examination by examination.
#include "platform/common/input_state.h"
#include "platform/input.h"
#include "platform_fixture.h"

namespace {

using HeadlessInput = PlatformTest;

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
  for (int32_t code : {-1, platform::kKeyCount, 100000}) {
    headless::setKeyDown(code, true);
    EXPECT_FALSE(platform::keyDown(code));
    EXPECT_FALSE(platform::keyReleased(code));
  }
}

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
  platform::examineMouse();
  EXPECT_FALSE(platform::mouseLeftButton());
  EXPECT_EQ(platform::mouseDeltaX(), 0);
}

TEST(AxisDirection, DeadZoneDecidesTheDirection) {
  EXPECT_EQ(platform::common::axisDirection(0, 8000), 0);
  EXPECT_EQ(platform::common::axisDirection(7999, 8000), 0);
  EXPECT_EQ(platform::common::axisDirection(8000, 8000), 1);
  EXPECT_EQ(platform::common::axisDirection(-8000, 8000), -1);
  EXPECT_EQ(platform::common::axisDirection(-32768, 8000), -1);
}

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
