// Headless input service: keyboard, joystick and mouse from scripts, one state per examination.
#include "platform/input.h"

#include "platform/headless/state.h"

namespace headless {

namespace {

// Supplies keyboard, joystick and mouse readings from scripts or from directly set values. Setters
// and queues change the raw side of the shared state; an examine call takes at most one queued
// reading and updates the snapshot that the key, axis, button and movement queries read. A change
// to these therefore stays unseen until that device is next examined. Once a script runs out, the
// last raw keys, joystick values and mouse button stay in force, while mouse movement is used up
// by each examination.
int32_t signOf(int32_t value) { return (value > 0) - (value < 0); }

}  // namespace

void setKeyDown(int32_t scanCode, bool down) {
  // Codes outside 0..kKeyCount - 1 are ignored, so a script holding one cannot write past the
  // array.
  if (scanCode >= 0 && scanCode < platform::kKeyCount) state().keysNow[scanCode] = down;
}

void queueKeyboard(const std::vector<std::vector<int32_t>>& examinations) {
  for (const auto& keys : examinations) state().keyboardScript.push_back(keys);
}

int32_t keyboardExaminations() { return state().keyboardExaminations; }

const std::string& joystickMappingsPath() { return state().joystickMappingsPath; }

void setJoystickPresent(bool present) { state().joystickPresent = present; }

void setJoystick(const platform::common::JoystickState& joystick) {
  state().joystickNow = joystick;
}

void queueJoystick(const std::vector<platform::common::JoystickState>& examinations) {
  for (const auto& joystick : examinations) state().joystickScript.push_back(joystick);
}

void moveMouse(int32_t deltaX, int32_t deltaY) {
  // Movements add up until examineMouse takes them: 3 and then -1 give 2.
  state().pendingMouseX += deltaX;
  state().pendingMouseY += deltaY;
}

void setMouseLeftButton(bool down) { state().mouseLeftNow = down; }

void queueMouse(const std::vector<platform::common::MouseState>& examinations) {
  for (const auto& mouse : examinations) state().mouseScript.push_back(mouse);
}

}  // namespace headless

namespace platform {

using headless::state;

bool startMouse() {
  if (headless::isFailing(headless::Operation::kStartMouse)) return false;
  state().mouseStarted = true;
  return true;
}

bool startKeyboard() {
  if (headless::isFailing(headless::Operation::kStartKeyboard)) return false;
  state().keyboardStarted = true;
  return true;
}

bool startJoystick() {
  if (headless::isFailing(headless::Operation::kStartJoystick)) return false;
  state().joystickStarted = true;
  // The layer is marked as started even when no joystick is present, so a later
  // setJoystickPresent(true) makes joystickAttached true without another start.
  return state().joystickPresent;
}

void loadJoystickMappings(const std::string& path) { state().joystickMappingsPath = path; }

bool joystickAttached() { return state().joystickStarted && state().joystickPresent; }

void examineKeyboard() {
  headless::State& s = state();
  if (!s.keyboardScript.empty()) {
    // A scripted examination lists the complete set of held keys, so the old set goes first; a key
    // left out counts as up.
    s.keysNow.fill(false);
    for (int32_t key : s.keyboardScript.front()) headless::setKeyDown(key, true);
    s.keyboardScript.pop_front();
  }
  common::examineKeys(s.keyboard, s.keysNow);
  ++s.keyboardExaminations;
}

bool keyDown(int32_t scanCode) { return common::keyHeld(state().keyboard, scanCode); }

bool keyReleased(int32_t scanCode) { return common::keyWasReleased(state().keyboard, scanCode); }

void examineJoystick() {
  headless::State& s = state();
  if (!s.joystickScript.empty()) {
    s.joystickNow = s.joystickScript.front();
    s.joystickScript.pop_front();
  }
  // An absent joystick reads as a default state, yet a queued reading has still been consumed and
  // stays in joystickNow.
  s.joystickSeen = s.joystickPresent ? s.joystickNow : common::JoystickState{};
  // Axes shrink to -1, 0 or 1, so a raw x of -700 reads as -1; joystickNow keeps the raw value.
  s.joystickSeen.x = headless::signOf(s.joystickSeen.x);
  s.joystickSeen.y = headless::signOf(s.joystickSeen.y);
}

int32_t joystickX() { return state().joystickSeen.x; }

int32_t joystickY() { return state().joystickSeen.y; }

bool joystickButton(int32_t button) {
  return common::joystickButtonDown(state().joystickSeen, button);
}

void examineMouse() {
  headless::State& s = state();
  common::MouseState seen;
  seen.deltaX = s.pendingMouseX;
  seen.deltaY = s.pendingMouseY;
  // Pending movement is cleared even if the button turns out to be up, so it cannot surface in a
  // later examination.
  s.pendingMouseX = s.pendingMouseY = 0;
  if (!s.mouseScript.empty()) {
    const common::MouseState& next = s.mouseScript.front();
    seen.deltaX += next.deltaX;
    seen.deltaY += next.deltaY;
    s.mouseLeftNow = next.leftButton;
    s.mouseScript.pop_front();
  }
  seen.leftButton = s.mouseLeftNow;
  if (!seen.leftButton) seen.deltaX = seen.deltaY = 0;  // movement counts only with the button held
  s.mouseSeen = seen;
}

int32_t mouseDeltaX() { return state().mouseSeen.deltaX; }

int32_t mouseDeltaY() { return state().mouseSeen.deltaY; }

bool mouseLeftButton() { return state().mouseSeen.leftButton; }

}  // namespace platform
