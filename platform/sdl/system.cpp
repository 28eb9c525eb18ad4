// Time, random numbers, maths, the message box, decoder registration and shutdown on SDL.
#include "platform/system.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/common/file_table.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/tick_clock.h"

namespace platform::sdl {
SdlState sdlState;
}  // namespace platform::sdl

namespace platform {

using sdl::sdlState;

void registerDecoders() { sdlState.decodersRegistered = true; }

void shutdownAll() {
  sdl::releaseSounds();
  sdl::releaseTextCache();
  sdl::releaseGraphics();
  sdl::closeInput();
  common::closeAllFilesAndFolders();
  // SDL's video subsystem stays up until the process ends (see ensureVideo): SDL 2.26 often fails
  // to bring its X11 driver up a second time in one process, falling back to "offscreen" or
  // failing outright. Every window and texture is gone by now.
  sdlState.videoStarted = false;
}

int32_t ticks() {
  const uint64_t now = sdl::readTickClock();
  if (!sdlState.clockStarted) {
    sdlState.clockStarted = true;
    sdlState.clockStart = now;
  }
  // The 32-bit count wraps after about 24.8 days; the conversion of the low 32 bits is defined.
  return static_cast<int32_t>(static_cast<uint32_t>(now - sdlState.clockStart));
}

void sleepMs(int32_t ms) {
  if (ms > 0) {
    SDL_Delay(static_cast<uint32_t>(ms));
  }
}

int32_t randomInt(int32_t n) {
  if (n <= 0) {
    return 0;
  }
  if (!sdlState.randomSeeded) {
    sdlState.randomSeeded = true;
    const uint64_t seed = SDL_GetPerformanceCounter() ^ static_cast<uint64_t>(std::time(nullptr));
    sdlState.random.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
  }
  std::uniform_int_distribution<int32_t> pick(0, n);
  return pick(sdlState.random);
}

float arcTan(float x) { return std::atan(x); }

void messageBox(const std::string& title, const std::string& text) {
  const std::string report = title + "\n" + text + "\n";
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
  // Fails at once without a display; standard error has the text then.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, sdl::toUtf8(title).c_str(),
                           sdl::toUtf8(text).c_str(), nullptr);
}

void writeStandardError(const std::string& line) {
  const std::string report = line + "\n";
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
