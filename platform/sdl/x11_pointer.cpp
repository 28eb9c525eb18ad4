// The pointer's desktop position asked of the X server directly.
//
// SDL 2.26 answers SDL_GetGlobalMouseState on X11 from a cache that pointer motion does not
// always refresh (under Xvfb it kept the first position for good), so the backend asks the
// server itself, through the libX11 that SDL's X11 driver has loaded anyway.
#include <SDL_loadso.h>
#include <SDL_syswm.h>

#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

namespace {

constexpr const char* kX11Library = "libX11.so.6";

#if defined(SDL_VIDEO_DRIVER_X11)
using QueryPointerFunction = Bool (*)(Display*, Window, Window*, Window*, int*, int*, int*, int*,
                                      unsigned int*);

QueryPointerFunction queryPointerFunction() {
  static void* library = SDL_LoadObject(kX11Library);
  static auto function =
      library == nullptr
          ? nullptr
          : reinterpret_cast<QueryPointerFunction>(SDL_LoadFunction(library, "XQueryPointer"));
  return function;
}
#endif

}  // namespace

bool queryX11Pointer(int* x, int* y, bool* leftButton) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (sdlState.windows.empty()) {
    return false;
  }
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(sdlState.windows.begin()->second, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const QueryPointerFunction query = queryPointerFunction();
  if (query == nullptr) {
    return false;
  }
  Window root = 0;
  Window child = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int mask = 0;
  if (query(info.info.x11.display, info.info.x11.window, &root, &child, x, y, &windowX, &windowY,
            &mask) == False) {
    return false;  // the pointer is on another screen of the display
  }
  *leftButton = (mask & Button1Mask) != 0;
  return true;
#else
  (void)x;
  (void)y;
  (void)leftButton;
  return false;
#endif
}

}  // namespace platform::sdl
