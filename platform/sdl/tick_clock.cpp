// The tick clock of the SDL backend: the processor's time-stamp counter tells when the system
// clock must be read again.
#include "platform/sdl/tick_clock.h"

#include <SDL.h>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define QUORVEL_HAVE_TSC 1
#endif

namespace platform::sdl {
namespace {

#ifdef QUORVEL_HAVE_TSC
// How long the counter is watched against the system clock before it is trusted as a timer.
constexpr uint64_t kCalibrationMs = 20;
// Time the cached millisecond may be kept after the system clock was read: well below one
// millisecond, so a floored millisecond read then is at most one behind the truth.
constexpr uint64_t kReuseMicroseconds = 250;

struct CounterClock {
  bool started = false;
  uint64_t calibrationCounter = 0;  // counter at the first read
  uint64_t calibrationMs = 0;       // system milliseconds at the first read
  uint64_t reuseCounts = 0;         // counter steps in kReuseMicroseconds; 0 while calibrating
  uint64_t lastCounter = 0;         // counter at the last read of the system clock
  uint64_t lastMs = 0;              // what the system clock said then
};

CounterClock counterClock;

uint64_t readSystemMs(CounterClock& c, uint64_t counter) {
  c.lastCounter = counter;
  c.lastMs = SDL_GetTicks64();
  if (!c.started) {
    c.started = true;
    c.calibrationCounter = counter;
    c.calibrationMs = c.lastMs;
  } else if (c.reuseCounts == 0 && c.lastMs - c.calibrationMs >= kCalibrationMs) {
    const uint64_t steps = counter - c.calibrationCounter;
    const uint64_t perMs = steps / (c.lastMs - c.calibrationMs);
    // Round down and keep a margin: a slow estimate only reads the system clock more often.
    c.reuseCounts = perMs * kReuseMicroseconds / 1000 / 2;
  }
  return c.lastMs;
}
#endif

}  // namespace

uint64_t readTickClock() {
#ifdef QUORVEL_HAVE_TSC
  CounterClock& c = counterClock;
  const uint64_t counter = __rdtsc();
  // A counter that went back (another core, a suspended machine) or ran past the reuse span sends
  // the read to the system clock.
  if (c.reuseCounts != 0 && counter >= c.lastCounter && counter - c.lastCounter < c.reuseCounts) {
    return c.lastMs;
  }
  return readSystemMs(c, counter);
#else
  return SDL_GetTicks64();
#endif
}

}  // namespace platform::sdl
