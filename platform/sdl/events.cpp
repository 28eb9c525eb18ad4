// SDL's event queue: pumped at most once per millisecond and emptied at every look, so nothing
// piles up and a look when nothing happened costs no call to the display server.
#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

namespace {

// Events taken off the queue per call.
constexpr int kEventsPerPeek = 64;

void noteEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    sdlState.keysChanged = true;
  }
  if (event.type == SDL_KEYDOWN) {
    const SDL_Scancode scancode = event.key.keysym.scancode;
    if (scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES) {
      sdlState.downSinceExamination[scancode] = true;
    }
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
  sdlState.keysChanged = true;  // SDL's keyboard state may have changed with the pump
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
