// Keyboard and mouse on SDL (the joystick is in gamepad.cpp): raw state; held and released come
// from shared code.
#include "platform/input.h"

#include "platform/sdl/sdl_state.h"

namespace platform {

using sdl::sdlState;

namespace {

// Key events taken off the queue per call.
constexpr int kEventsPerPeek = 16;

}  // namespace

bool startMouse() { return sdlState.videoStarted; }

bool startKeyboard() { return sdlState.videoStarted; }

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
  closeJoystick();
  sdlState.keyboard = common::KeyboardState{};
  sdlState.pressedSinceExamination.fill(false);
  sdlState.mouseSeen = false;
  sdlState.mouse = common::MouseState{};
}

}  // namespace platform::sdl
