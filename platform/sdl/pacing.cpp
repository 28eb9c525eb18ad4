// Flip pacing on SDL: the wait before a present, the check on vertical sync, the flip-time probe.
#include "platform/sdl/pacing.h"

#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

namespace {

// 60 frames a second.
constexpr PaceClock::duration kFramePeriod = std::chrono::microseconds(16667);
// Displays up to this refresh rate are paced by their own vertical sync.
constexpr int kHighestPacingRefresh = 61;
// A present interval this short means the display did not wait for a refresh at 60 Hz or less;
// this many in a row, and the pacer waits on its own from then on.
constexpr PaceClock::duration kFastInterval = std::chrono::microseconds(15000);
constexpr int32_t kFastIntervalsToDistrust = 30;
// Names a file that gets one line per flip: the steady clock's milliseconds at the start of the
// present, and the milliseconds the pacer waited before it.
constexpr const char* kFlipLogVariable = "QUORVEL_FLIP_LOG";

double milliseconds(PaceClock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

bool rendererSyncs(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

// The refresh rate of the desktop the window is on (the game never changes the display mode);
// 0 when SDL does not know it.
int refreshRate(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_DisplayMode mode;
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) {
    return 0;
  }
  return mode.refresh_rate;
}

void logFlip(PaceClock::time_point present, PaceClock::duration waited) {
  FramePacer& pacer = sdlState.pacer;
  if (pacer.flipLog == nullptr) {
    return;
  }
  std::fprintf(pacer.flipLog, "%.3f %.3f\n", milliseconds(present.time_since_epoch()),
               milliseconds(waited));
  std::fflush(pacer.flipLog);
}

}  // namespace

void startPacing(SDL_Window* window, SDL_Renderer* renderer) {
  FramePacer& pacer = sdlState.pacer;
  const bool enabled = pacer.enabled;
  stopPacing();
  pacer = FramePacer{};
  pacer.enabled = enabled;
  const int refresh = refreshRate(window);
  pacer.displayPaces = rendererSyncs(renderer) && refresh > 0 && refresh <= kHighestPacingRefresh;
  const char* logPath = std::getenv(kFlipLogVariable);
  if (logPath != nullptr && logPath[0] != '\0') {
    pacer.flipLog = std::fopen(logPath, "w");
    if (pacer.flipLog != nullptr) {
      std::fprintf(pacer.flipLog, "# sync %d refresh %d display-paces %d\n",
                   rendererSyncs(renderer) ? 1 : 0, refresh, pacer.displayPaces ? 1 : 0);
    }
  }
}

void waitForFrameSlot() {
  FramePacer& pacer = sdlState.pacer;
  const PaceClock::time_point now = PaceClock::now();
  PaceClock::duration waited{0};
  if (pacer.enabled && !pacer.displayPaces) {
    // First flip, or more than a frame late: this frame goes out now and the next one counts from
    // here; a little late keeps the steps, so the rate stays at 60 on average.
    if (pacer.due == PaceClock::time_point{} || now >= pacer.due + kFramePeriod) {
      pacer.due = now;
    }
    if (now < pacer.due) {
      std::this_thread::sleep_until(pacer.due);
      waited = PaceClock::now() - now;
    }
    pacer.due += kFramePeriod;
  }
  logFlip(now + waited, waited);
}

void notePresent() {
  FramePacer& pacer = sdlState.pacer;
  const PaceClock::time_point now = PaceClock::now();
  if (pacer.displayPaces && pacer.lastPresent != PaceClock::time_point{}) {
    pacer.fastIntervals = now - pacer.lastPresent < kFastInterval ? pacer.fastIntervals + 1 : 0;
    if (pacer.fastIntervals >= kFastIntervalsToDistrust) {
      pacer.displayPaces = false;  // sync was promised but not given
    }
  }
  pacer.lastPresent = now;
}

void stopPacing() {
  FramePacer& pacer = sdlState.pacer;
  if (pacer.flipLog != nullptr) {
    std::fclose(pacer.flipLog);
    pacer.flipLog = nullptr;
  }
  pacer.due = PaceClock::time_point{};
  pacer.lastPresent = PaceClock::time_point{};
}

}  // namespace platform::sdl
