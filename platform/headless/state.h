// The headless backend's state, shared by its files: layers, handles, scripts, log, failures.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/codecs/image.h"
#include "platform/common/handles.h"
#include "platform/common/input_state.h"
#include "platform/common/keystate.h"
#include "platform/headless/control.h"
#include "platform/quad.h"

namespace headless {

constexpr int32_t kDefaultDesktopWidth = 1920;
constexpr int32_t kDefaultDesktopHeight = 1080;
constexpr uint32_t kDefaultSeed = 1;
constexpr int64_t kDefaultVideoMemory = int64_t{256} * 1024 * 1024;
constexpr int32_t kOperationCount = static_cast<int32_t>(Operation::kLoadSound) + 1;

struct Sprite {
  int32_t width = 0;
  int32_t height = 0;
  std::string resolvedPath;
  bool useAlpha = false;
  bool grabbed = false;
  bool hasTransparentColor = false;
  uint32_t transparentColor = 0;
  std::shared_ptr<const codecs::Image> image;  // the decoded picture (shared with the cache)
};

struct Quad {
  int32_t sourceSprite = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::array<float, kCornerValues> corners{};
};

struct Sound {
  std::string resolvedPath;
  int32_t channels = 0;
  int32_t sampleRate = 0;
  int64_t frames = 0;
  int32_t volume = 0;
  bool playing = false;
  bool looped = false;
};

struct Window {
  int32_t x = 0, y = 0, width = 0, height = 0;
  std::string title;
  int32_t style = 0;
};

// Handle sequences live outside State so that a reset never hands out an old number again.
struct Sequences {
  platform::common::HandleSequence sprites, quads, windows;
  platform::common::SoundNumbers sounds;
};

struct State {
  // Layers and start-up.
  bool decodersRegistered = false;
  bool spriteLayer = false, quadLayer = false, soundLayer = false;
  bool mouseStarted = false, keyboardStarted = false, joystickStarted = false;
  std::array<bool, kOperationCount> failing{};

  // Time (the tick count itself is clockTicks).
  int64_t slept = 0;

  // Desktops, windows, screen.
  std::vector<DesktopSize> desktops{{kDefaultDesktopWidth, kDefaultDesktopHeight}};
  std::vector<DesktopSize> examinedDesktops;
  std::map<int32_t, Window> windows;
  int32_t foreground = 0;
  int32_t pendingWindowEvents = 0;
  int32_t screenWindow = 0;  // window holding the screen; 0 while no screen is open
  int32_t screenWidth = 0, screenHeight = 0;
  int64_t videoMemory = kDefaultVideoMemory;

  // Sprites and quads.
  bool transparentSet = false;
  uint32_t transparentColor = 0;
  std::map<int32_t, Sprite> sprites;
  std::map<int32_t, Quad> quads;
  bool inBatch = false;
  int32_t blendSrc = platform::kDefaultBlendSource;
  int32_t blendDst = platform::kDefaultBlendDestination;
  int32_t filtering = 0;
  bool drawing = false;
  bool textTransparent = false;

  // Sounds.
  std::map<int32_t, Sound> sounds;

  // Input.
  platform::common::KeyboardState keyboard;
  std::array<bool, platform::kKeyCount> keysNow{};
  std::deque<std::vector<int32_t>> keyboardScript;
  int32_t keyboardExaminations = 0;
  bool joystickPresent = false;
  std::string joystickMappingsPath;  // the last path given to loadJoystickMappings
  platform::common::JoystickState joystickNow, joystickSeen;
  std::deque<platform::common::JoystickState> joystickScript;
  int32_t pendingMouseX = 0, pendingMouseY = 0;
  bool mouseLeftNow = false;
  platform::common::MouseState mouseSeen;
  std::deque<platform::common::MouseState> mouseScript;

  // Random numbers.
  std::mt19937 generator{kDefaultSeed};
  std::deque<int32_t> randomScript;

  std::vector<LogEntry> log;
  size_t logLimit = kDefaultLogLimit;
  size_t logDropped = 0;
};

// The tick count, kept apart from State as a plain number that needs no construction: the engine
// reads the clock several times per tile and frame, and every use of state() first tests whether
// the instance is built. resetHeadless sets it back to 0 with the rest.
inline int32_t clockTicks = 0;

// The one instance, defined here so that the random numbers (drawn several times per tile and
// frame) cost an inline load instead of a call.
inline State& state() {
  static State instance;
  return instance;
}
Sequences& sequences();

bool isFailing(Operation operation);
void appendLog(const LogEntry& entry);
// Appends an entry that carries nothing but its kind (batch and drawing markers).
void logMarker(LogKind kind);
int32_t clampInt(int32_t value, int32_t low, int32_t high);

// Releases every handle and layer (shutdownAll and resetHeadless share it).
void releaseEverything();

}  // namespace headless
