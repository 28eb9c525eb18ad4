// The platform contract: every service the engine takes from the machine, one header per service.
//
// Rules shared by all services:
// - Handles (sprites, quad sprites, sounds, windows, files) are int32 numbers; 0 means none. A
//   number is never reused within a run, so a stale number is simply invalid: testing, freeing,
//   zooming or displaying it does nothing and reports failure. Both backends take their numbers
//   from platform/common/handles.h.
// - The sizes of zoomed quads, grabs and boxes are clamped to 0..32768 a side
//   (platform/common/sizes.h); colours are packed 0xRRGGBB (platform/common/colour.h).
// - Paths are resolved by the platform (backslash to slash, case-insensitive fallback per
//   component).
// - Texts are byte strings in code page 1252; only the platform converts to UTF-8.
// - Exactly one backend is linked: platform/sdl for the game, platform/headless for tests and
//   tools. The rules both must keep live once in platform/common/, which both link.
#pragma once

#include "platform/draw2d.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/window.h"
