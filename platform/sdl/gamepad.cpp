// Joysticks and pads on SDL: SDL's pad layouts (its own and those of a mappings file) where a
// device has one, raw axes and buttons otherwise; devices plugged in and pulled out while running.
#include <algorithm>

#include "platform/files.h"
#include "platform/input.h"
#include "platform/sdl/sdl_state.h"

namespace platform {

using sdl::sdlState;

namespace {

// Axis values from this far out count as pushed (SDL's axes run from -32768 to 32767).
constexpr int32_t kAxisDeadZone = 16384;
// The raw axes of a device without a pad layout.
constexpr int kRawAxisX = 0;
constexpr int kRawAxisY = 1;

// The engine's joystick buttons by the pad's button roles: the south face button fires as button
// 2 does, start is button 10 (start on the title, pause in a level).
struct PadButton {
  SDL_GameControllerButton role;
  int32_t button;
};
constexpr PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_B, 1},              // east face button
    {SDL_CONTROLLER_BUTTON_A, 2},              // south face button
    {SDL_CONTROLLER_BUTTON_X, 3},              // west face button
    {SDL_CONTROLLER_BUTTON_Y, 4},              // north face button
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 5},   // left shoulder
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 6},  // right shoulder
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 7},      // left stick pressed
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 8},     // right stick pressed
    {SDL_CONTROLLER_BUTTON_BACK, 9},           // back / select
    {SDL_CONTROLLER_BUTTON_START, 10},         // start
};

void closeDevice() {
  if (sdlState.pad != nullptr) {
    SDL_GameControllerClose(sdlState.pad);  // closes its joystick as well
  } else if (sdlState.joystick != nullptr) {
    SDL_JoystickClose(sdlState.joystick);
  }
  sdlState.pad = nullptr;
  sdlState.joystick = nullptr;
  sdlState.joystickState = common::JoystickState{};
}

// Opens device `index` with its pad layout when SDL knows one, else raw; false when it cannot.
bool openDevice(int index) {
  if (SDL_IsGameController(index)) {
    sdlState.pad = SDL_GameControllerOpen(index);
    if (sdlState.pad != nullptr) sdlState.joystick = SDL_GameControllerGetJoystick(sdlState.pad);
  }
  if (sdlState.joystick == nullptr) sdlState.joystick = SDL_JoystickOpen(index);
  return sdlState.joystick != nullptr;
}

void openFirstDevice() {
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count && !openDevice(index); ++index) {
  }
}

// Takes every event off the queue (the state is read by polling); true when a joystick or pad
// was plugged in or pulled out, or its layout changed, since the last look.
bool takeJoystickEvents() {
  sdl::takeEvents();
  const bool devicesChanged = sdlState.joystickDevicesChanged;
  sdlState.joystickDevicesChanged = false;
  return devicesChanged;
}

void readPad(common::JoystickState& joystick) {
  SDL_GameController* pad = sdlState.pad;
  auto held = [pad](SDL_GameControllerButton role) {
    return SDL_GameControllerGetButton(pad, role) != 0;
  };
  joystick.x = common::padDirection(
      held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
      SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX), kAxisDeadZone);
  joystick.y = common::padDirection(
      held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
      SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY), kAxisDeadZone);
  for (const PadButton& b : kPadButtons) {
    common::setJoystickButtonDown(joystick, b.button, held(b.role));
  }
}

void readRawJoystick(common::JoystickState& joystick) {
  SDL_Joystick* device = sdlState.joystick;
  joystick.x = common::axisDirection(SDL_JoystickGetAxis(device, kRawAxisX), kAxisDeadZone);
  joystick.y = common::axisDirection(SDL_JoystickGetAxis(device, kRawAxisY), kAxisDeadZone);
  const int buttons =
      std::min(SDL_JoystickNumButtons(device), static_cast<int>(common::kJoystickButtonCount));
  for (int i = 0; i < buttons; ++i) {
    // Button n of the contract is SDL's button n - 1.
    common::setJoystickButtonDown(joystick, i + 1, SDL_JoystickGetButton(device, i) != 0);
  }
}

// Brings SDL's joystick and pad layer up once; false when it cannot start.
bool startJoystickLayer() {
  if (!sdlState.joystickStarted) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdlState.joystickStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  return sdlState.joystickStarted;
}

}  // namespace

void loadJoystickMappings(const std::string& path) {
  if (!startJoystickLayer()) return;
  const std::string file = resolvePath(path);
  SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
  // SDL closes the source; a file with no line it understands adds nothing.
  if (source != nullptr) SDL_GameControllerAddMappingsFromRW(source, 1);
}

bool startJoystick() { return startJoystickLayer() && joystickAttached(); }

bool joystickAttached() {
  if (!sdlState.joystickStarted) return false;
  const bool devicesChanged = takeJoystickEvents();
  // A device event may be a new layout for the open device, or the open one pulled out.
  if (devicesChanged) closeDevice();
  if (sdlState.joystick != nullptr && !SDL_JoystickGetAttached(sdlState.joystick)) closeDevice();
  if (sdlState.joystick == nullptr) openFirstDevice();
  return sdlState.joystick != nullptr;
}

void examineJoystick() {
  common::JoystickState& joystick = sdlState.joystickState;
  joystick = common::JoystickState{};
  if (sdlState.joystick == nullptr) return;
  SDL_JoystickUpdate();
  if (sdlState.pad != nullptr) {
    readPad(joystick);
  } else {
    readRawJoystick(joystick);
  }
}

int32_t joystickX() { return sdlState.joystickState.x; }

int32_t joystickY() { return sdlState.joystickState.y; }

bool joystickButton(int32_t button) {
  return common::joystickButtonDown(sdlState.joystickState, button);
}

}  // namespace platform

namespace platform::sdl {

void closeJoystick() {
  closeDevice();
  if (sdlState.joystickStarted) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    sdlState.joystickStarted = false;
  }
}

}  // namespace platform::sdl
