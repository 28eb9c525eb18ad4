// Control and inspection of the headless backend, for tests and tools only (never the engine).
//
// The headless backend is deterministic: time moves only when set, advanced or slept; input and
// random numbers come from scripts; every draw, box, text, sound action, message box and window
// action is written to one log. Call resetHeadless() at the start of each test.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/input_state.h"

namespace headless {

// Corner coordinates of a quad: four corners, x and y each.
constexpr int32_t kCornerValues = 8;

// ---- Whole-backend state ----

// Puts every part of the headless backend back to its start: layers stopped, decoders not
// registered, all handles freed (files and folders closed), log, scripts and failures cleared,
// clock 0, one 1920x1080 desktop, no joystick, default seed, files in memory and remembered file
// look-ups dropped, the image cache emptied with its default budget. Handle numbers keep growing,
// so a number from before the reset stays invalid.
void resetHeadless();

// ---- Files (platform/files.h) ----

// Makes the files service read `bytes` for `path` (exactly as the engine names it), without the
// file system; writes to it change the bytes in memory. Fuzz targets feed their input this way.
void setMemoryFile(const std::string& path, std::string bytes);
// The bytes of a file in memory (empty when none is registered).
std::string memoryFileBytes(const std::string& path);
// Folders the path resolver has listed since start-up.
int64_t folderReads();

// ---- Clock (platform::ticks) ----

// Sets the tick count; sleepMs(ms) advances it by ms.
void setTicks(int32_t ms);
void advanceTicks(int32_t ms);
// Total milliseconds asked of sleepMs since the last reset (0 or below counts nothing).
int64_t sleptMs();

// ---- Desktops (platform::examineDesktops) ----

struct DesktopSize {
  int32_t width = 0;
  int32_t height = 0;
};
// The desktops examineDesktops will report, desktop 0 first (an empty list reports 0 desktops).
void setDesktops(const std::vector<DesktopSize>& desktops);

// ---- Keyboard (platform::examineKeyboard) ----

// Sets whether a key is down now; the next examination sees it.
void setKeyDown(int32_t scanCode, bool down);
// Queues the keyboard for coming examinations: each examination takes the next entry (the scan
// codes down at it), which then stays the keyboard's state until changed.
void queueKeyboard(const std::vector<std::vector<int32_t>>& examinations);
// Examinations of the keyboard since the last reset.
int32_t keyboardExaminations();

// ---- Joystick (platform::examineJoystick) ----

// Attaches or removes the joystick, at any time: startJoystick fails without one, joystickAttached
// follows it once the joystick layer is up, and an absent joystick reads as centred with no button
// down.
void setJoystickPresent(bool present);
// The path last given to loadJoystickMappings (empty before), which the headless platform only
// records.
const std::string& joystickMappingsPath();
// Raw joystick state seen by the next examination (axes are reported as their sign).
void setJoystick(const platform::common::JoystickState& state);
// Queues joystick states, one per coming examination; the last one taken stays.
void queueJoystick(const std::vector<platform::common::JoystickState>& examinations);

// ---- Mouse (platform::examineMouse) ----

// Adds movement that the next examination reports if the left button is held then (then the
// movement is 0 again).
void moveMouse(int32_t deltaX, int32_t deltaY);
void setMouseLeftButton(bool down);
// Queues mouse states, one per coming examination: each gives that examination's movement and the
// left button, which stays.
void queueMouse(const std::vector<platform::common::MouseState>& examinations);

// ---- Random numbers (platform::randomInt) ----

// Restarts the generator with `seed` and drops any scripted values.
void seedRandom(uint32_t seed);
// Appends values that randomInt hands out, in order, before it uses the generator again. Each is
// clamped into 0..n of the call that takes it; calls with n <= 0 give 0 and take nothing.
void scriptRandom(const std::vector<int32_t>& values);

// ---- Window events, foreground window, video memory ----

// Makes pollWindowEvent report `count` more pending events.
void queueWindowEvents(int32_t count);
// Sets the window number foregroundWindow reports (0: none). openWindow makes the new window the
// foreground window.
void setForegroundWindow(int32_t window);
void setAvailableVideoMemory(int64_t bytes);

// ---- Failure injection ----

enum class Operation {
  kStartSpriteLayer,
  kStartQuadLayer,
  kStartSoundLayer,
  kStartMouse,
  kStartKeyboard,
  kStartJoystick,
  kOpenWindow,
  kOpenScreen,
  kGrabSprite,
  kLoadSprite,
  kLoadSound,
};
// Makes `operation` fail (or work again) until reset.
void setFailing(Operation operation, bool failing);

// ---- Convenience ----

// Starts the sprite and quad layers and opens a window and a screen of `width` by `height` at
// (0, 0), as the engine's start-up would; returns the window number (0 on failure). Logged like
// any other window and screen.
int32_t openTestScreen(int32_t width, int32_t height);

// ---- The log ----

enum class LogKind {
  kBeginBatch,
  kEndBatch,
  kDisplay,  // a quad displayed
  kClear,    // screen cleared to colour
  kFlip,
  kGrab,  // screen region grabbed (region as asked and as clipped)
  kStartDrawing,
  kStopDrawing,
  kTextMode,  // setTextTransparent
  kBox,
  kText,
  kSound,  // see SoundAction
  kMessageBox,
  kStandardError,  // a line written to standard error (text)
  kWindowOpen,
  kWindowMove,
  kScreenOpen,
  kShutdown,
};

enum class SoundAction { kPlay, kStop, kVolume, kFree };

// One log entry; only the fields of its kind are meaningful, the others keep their defaults.
struct LogEntry {
  LogKind kind = LogKind::kFlip;
  // Quad (display), sprite (grab; 0 when the grab failed), sound, window (open, move, screen).
  int32_t handle = 0;
  // Position and size: display (quad size at display time), grab (as clipped; all 0 when nothing
  // was left), box, text (x, y), window open (actual position and client size after cutting to
  // the desktop), window move (x, y), screen open.
  int32_t x = 0, y = 0, width = 0, height = 0;
  // Grab: the region as asked.
  int32_t askedX = 0, askedY = 0, askedWidth = 0, askedHeight = 0;
  // Display: the four corners (x, y pairs: top-left, top-right, bottom-right, bottom-left).
  std::array<float, kCornerValues> corners{};
  int32_t alphaGiven = 0;              // display: alpha as passed
  int32_t alpha = 0;                   // display: alpha clamped to 0..255
  int32_t blendSrc = 0, blendDst = 0;  // display: blend factors in effect
  int32_t filtering = 0;               // display: 0 nearest, 1 bilinear
  bool inBatch = false;                // display, clear, grab: between beginBatch and endBatch
  uint32_t colour = 0;                 // clear, box, text front: 0xRRGGBB
  uint32_t backColour = 0;             // text
  bool transparent = false;            // text, text mode
  std::string title;                   // message box, window open
  std::string text;                    // message box, text, standard error
  int32_t style = 0;                   // window open
  SoundAction soundAction = SoundAction::kPlay;
  bool looped = false;   // sound play
  int32_t volume = 0;    // sound volume (clamped 0..100)
  bool audible = false;  // sound play: the sound layer is running, so it is heard
};

// The log keeps the newest entries only: once it holds its limit, the older half is dropped, so a
// long run (the headless program draws every frame and never reads its log) stays within bounded
// memory. The default holds what a test reads between clears many times over; resetHeadless
// restores it.
constexpr size_t kDefaultLogLimit = size_t{1} << 16;

const std::vector<LogEntry>& logEntries();
// The entries of one kind, in order.
std::vector<LogEntry> logOf(LogKind kind);
void clearLog();
// Sets how many entries the log holds at most (below 2 counts as 2); a test that reads a long
// stretch of the log at once raises it.
void setLogLimit(size_t entries);
// Entries dropped from the front of the log since the last clear or reset.
size_t droppedLogEntries();

// ---- Live handles and recorded state ----

enum class HandleType { kSprite, kQuad, kSound, kFile, kFolder, kWindow };
// Handles of a type that are live now.
int32_t liveCount(HandleType type);

// What the backend keeps about a sprite (all zero / empty for an invalid number).
struct SpriteInfo {
  bool valid = false;
  int32_t width = 0, height = 0;
  std::string resolvedPath;  // empty for a grabbed sprite
  bool useAlpha = false;
  bool grabbed = false;
  bool hasTransparentColor = false;  // a colour keyed out (current one at load, or its own)
  int32_t transparentR = 0, transparentG = 0, transparentB = 0;
};
SpriteInfo spriteInfo(int32_t sprite);

// What the backend keeps about a quad sprite.
struct QuadInfo {
  bool valid = false;
  int32_t sourceSprite = 0;
  int32_t width = 0, height = 0;
  std::array<float, kCornerValues> corners{};
};
QuadInfo quadInfo(int32_t quad);

// What the backend keeps about a sound.
struct SoundInfo {
  bool valid = false;
  std::string resolvedPath;
  int32_t channels = 0, sampleRate = 0;
  int64_t frames = 0;
  int32_t volume = 0;
  bool playing = false;  // started and not stopped; never true while the sound layer is down
  bool looped = false;
};
SoundInfo soundInfo(int32_t sound);

// The current transparent colour for loads (0xRRGGBB) and whether one was set since reset.
bool transparentColorSet();
uint32_t transparentColor();

// The open screen's size (0 x 0 when none is open).
int32_t screenWidth();
int32_t screenHeight();

}  // namespace headless
