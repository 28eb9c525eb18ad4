// Keyboard and mouse on SDL (the joystick is in gamepad.cpp): raw state; held and released come
// from shared code.
#include "platform/input.h"

#include "platform/sdl/sdl_state.h"

namespace platform {

using sdl::sdlState;

namespace {

// Examinations that keep a set of keys no examination was asked for releases of.
constexpr int32_t kExaminationsKeepingKeys = 8;

}  // namespace

bool startMouse() { return sdlState.videoStarted; }

bool startKeyboard() { return sdlState.videoStarted; }

void examineKeyboard() {
  if (sdlState.videoStarted) {
    sdl::takeEvents();
  }
  // The keys come from SDL's key events in order, split so that every tap and chord is down at
  // one examination (see takeExamination). The player control examines the keyboard without
  // asking for releases; a set of keys it took is kept until an examination is asked for releases
  // (the global keys, once per pass), so they see every tap and chord whole, whichever
  // examination took it. A caller that never asks gets the next set a few examinations later.
  common::KeyboardState& keyboard = sdlState.keyboard;
  if (keyboard.releasesTaken || !sdlState.keysUnasked ||
      ++sdlState.examinationsUnasked > kExaminationsKeepingKeys) {
    sdlState.keysUnasked = common::takeExamination(sdlState.keyEvents);
    sdlState.examinationsUnasked = 0;
  }
  common::examineKeys(keyboard, sdlState.keyEvents.down);
}

bool keyDown(int32_t scanCode) { return common::keyHeld(sdlState.keyboard, scanCode); }

bool keyReleased(int32_t scanCode) { return common::keyWasReleased(sdlState.keyboard, scanCode); }

void examineMouse() {
  common::MouseState& mouse = sdlState.mouse;
  mouse = common::MouseState{};
  if (!sdlState.videoStarted) {
    return;
  }
  sdl::pumpEvents();
  // SDL keeps the buttons from the window's events; only while the left one is held, so that a
  // drag can happen, is the display server asked where the pointer is, at most once per tick.
  if ((SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) == 0) {
    sdlState.mouseSeen = false;
    return;
  }
  mouse.leftButton = true;
  const uint64_t now = SDL_GetTicks64();
  if (sdlState.mouseSeen && now == sdlState.lastPointerTick) {
    return;  // movement within this tick is reported at the next query
  }
  // Desktop coordinates: moving the window under the pointer does not count as movement.
  int x = 0;
  int y = 0;
  bool left = true;
  if (!sdl::queryX11Pointer(&x, &y, &left)) {
    left = (SDL_GetGlobalMouseState(&x, &y) & SDL_BUTTON_LMASK) != 0;
  }
  mouse.leftButton = left;
  mouse.deltaX = sdlState.mouseSeen ? x - sdlState.mouseX : 0;
  mouse.deltaY = sdlState.mouseSeen ? y - sdlState.mouseY : 0;
  sdlState.mouseX = x;
  sdlState.mouseY = y;
  sdlState.mouseSeen = left;
  sdlState.lastPointerTick = now;
}

int32_t mouseDeltaX() { return sdlState.mouse.deltaX; }

int32_t mouseDeltaY() { return sdlState.mouse.deltaY; }

bool mouseLeftButton() { return sdlState.mouse.leftButton; }

}  // namespace platform

namespace platform::sdl {

void closeInput() {
  closeJoystick();
  sdlState.keyboard = common::KeyboardState{};
  sdlState.keyEvents = common::KeyEventQueue{};
  sdlState.keysUnasked = false;
  sdlState.examinationsUnasked = 0;
  sdlState.eventsPumped = false;
  sdlState.mouseSeen = false;
  sdlState.mouse = common::MouseState{};
}

}  // namespace platform::sdl
