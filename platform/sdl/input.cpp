// Keyboard, joystick and mouse on SDL: raw state; held and released come from shared code.
#include "platform/input.h"

#include <algorithm>

#include "platform/sdl/sdl_state.h"

namespace platform {

using sdl::sdlState;

namespace {

// Axis values from this far out count as pushed (SDL's axes run from -32768 to 32767).
constexpr int32_t kAxisDeadZone = 16384;
// Key events taken off the queue per call.
constexpr int kEventsPerPeek = 16;

}  // namespace

bool startMouse() { return sdlState.videoStarted; }

bool startKeyboard() { return sdlState.videoStarted; }

bool startJoystick() {
  if (sdlState.joystick != nullptr) {
    return true;
  }
  if (!sdlState.joystickStarted) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
      return false;
    }
    sdlState.joystickStarted = true;
  }
  if (SDL_NumJoysticks() > 0) {
    sdlState.joystick = SDL_JoystickOpen(0);
  }
  return sdlState.joystick != nullptr;
}

void examineKeyboard() {
  std::array<bool, kKeyCount> down{};
  if (sdlState.videoStarted) {
    SDL_PumpEvents();
    // Key events still queued are taken off here: the window event poll only consumes them.
    SDL_Event events[kEventsPerPeek];
    int taken = 0;
    while ((taken = SDL_PeepEvents(events, kEventsPerPeek, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP)) >
           0) {
      for (int i = 0; i < taken; ++i) {
        sdl::noteKeyEvent(events[i]);
      }
    }
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    for (int32_t code = 0; code < kKeyCount; ++code) {
      const SDL_Scancode scancode = sdl::sdlScancode(code);
      if (scancode != SDL_SCANCODE_UNKNOWN && scancode < count) {
        down[code] = state[scancode] != 0 || sdlState.pressedSinceExamination[scancode];
      }
    }
  }
  sdlState.pressedSinceExamination.fill(false);
  common::examineKeys(sdlState.keyboard, down);
}

bool keyDown(int32_t scanCode) { return common::keyHeld(sdlState.keyboard, scanCode); }

bool keyReleased(int32_t scanCode) { return common::keyWasReleased(sdlState.keyboard, scanCode); }

void examineJoystick() {
  common::JoystickState& joystick = sdlState.joystickState;
  joystick = common::JoystickState{};
  if (sdlState.joystick == nullptr) {
    return;
  }
  SDL_JoystickUpdate();
  joystick.x = common::axisDirection(SDL_JoystickGetAxis(sdlState.joystick, 0), kAxisDeadZone);
  joystick.y = common::axisDirection(SDL_JoystickGetAxis(sdlState.joystick, 1), kAxisDeadZone);
  const int buttons = std::min(SDL_JoystickNumButtons(sdlState.joystick),
                               static_cast<int>(common::kJoystickButtonCount));
  for (int i = 0; i < buttons; ++i) {
    // Button n of the contract is SDL's button n - 1.
    common::setJoystickButtonDown(joystick, i + 1,
                                  SDL_JoystickGetButton(sdlState.joystick, i) != 0);
  }
}

int32_t joystickX() { return sdlState.joystickState.x; }

int32_t joystickY() { return sdlState.joystickState.y; }

bool joystickButton(int32_t button) {
  return common::joystickButtonDown(sdlState.joystickState, button);
}

void examineMouse() {
  if (!sdlState.videoStarted) {
    return;
  }
  SDL_PumpEvents();
  // Desktop coordinates: moving the window under the pointer does not count as movement.
  int x = 0;
  int y = 0;
  bool left = false;
  if (!sdl::queryX11Pointer(&x, &y, &left)) {
    left = (SDL_GetGlobalMouseState(&x, &y) & SDL_BUTTON_LMASK) != 0;
  }
  sdlState.mouse.deltaX = sdlState.mouseSeen ? x - sdlState.mouseX : 0;
  sdlState.mouse.deltaY = sdlState.mouseSeen ? y - sdlState.mouseY : 0;
  sdlState.mouse.leftButton = left;
  sdlState.mouseX = x;
  sdlState.mouseY = y;
  sdlState.mouseSeen = true;
}

int32_t mouseDeltaX() { return sdlState.mouse.deltaX; }

int32_t mouseDeltaY() { return sdlState.mouse.deltaY; }

bool mouseLeftButton() { return sdlState.mouse.leftButton; }

}  // namespace platform

namespace platform::sdl {

void noteKeyEvent(const SDL_Event& event) {
  // Autorepeat sends further key-downs while a key is held; they change nothing.
  if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
    const SDL_Scancode scancode = event.key.keysym.scancode;
    if (scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES) {
      sdlState.pressedSinceExamination[scancode] = true;
    }
  }
}

void closeInput() {
  if (sdlState.joystick != nullptr) {
    SDL_JoystickClose(sdlState.joystick);
    sdlState.joystick = nullptr;
  }
  if (sdlState.joystickStarted) {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    sdlState.joystickStarted = false;
  }
  sdlState.keyboard = common::KeyboardState{};
  sdlState.pressedSinceExamination.fill(false);
  sdlState.mouseSeen = false;
  sdlState.mouse = common::MouseState{};
  sdlState.joystickState = common::JoystickState{};
}

}  // namespace platform::sdl
