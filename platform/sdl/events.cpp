// SDL's event queue: pumped at most once per millisecond and emptied at every look, so nothing
// piles up and a look when nothing happened costs no call to the display server.
#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

namespace {

// Events taken off the queue per call.
constexpr int kEventsPerPeek = 64;

bool joystickDeviceEvent(Uint32 type) {
  return type == SDL_JOYDEVICEADDED || type == SDL_JOYDEVICEREMOVED ||
         type == SDL_CONTROLLERDEVICEADDED || type == SDL_CONTROLLERDEVICEREMOVED ||
         type == SDL_CONTROLLERDEVICEREMAPPED;
}

void noteEvent(const SDL_Event& event) {
  if (joystickDeviceEvent(event.type)) sdlState.joystickDevicesChanged = true;
  // Autorepeat sends further key-downs while a key is held; they change nothing.
  if ((event.type == SDL_KEYDOWN && event.key.repeat == 0) || event.type == SDL_KEYUP) {
    common::queueKeyEvent(sdlState.keyEvents, directInputCode(event.key.keysym.scancode),
                          event.type == SDL_KEYDOWN);
  }
}

}  // namespace

void pumpEvents() {
  // Pumping asks the display server for news; within one tick of the clock nothing is missed by
  // asking once, and the map loader looks once per map line.
  const uint64_t now = SDL_GetTicks64();
  if (sdlState.eventsPumped && now == sdlState.lastPumpTick) {
    return;
  }
  sdlState.eventsPumped = true;
  sdlState.lastPumpTick = now;
  SDL_PumpEvents();
}

int32_t takeEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
    return 0;
  }
  pumpEvents();
  SDL_Event events[kEventsPerPeek];
  int32_t total = 0;
  int taken = 0;
  while ((taken = SDL_PeepEvents(events, kEventsPerPeek, SDL_GETEVENT, SDL_FIRSTEVENT,
                                 SDL_LASTEVENT)) > 0) {
    for (int i = 0; i < taken; ++i) {
      noteEvent(events[i]);
    }
    total += taken;
  }
  return total;
}

}  // namespace platform::sdl
