// The headless backend's state: the instance, reset, the log, failures and inspection.
#include "platform/headless/state.h"

#include <algorithm>
#include <cstddef>

#include "platform/codecs/file_source.h"
#include "platform/common/colour.h"
#include "platform/common/file_table.h"

namespace headless {

// Gives the services their log and failure switches, and gives callers the means to control and
// inspect the backend. Nearly everything works on the one shared state; the handle sequences stand
// apart so that they outlast a reset. Services append entries, which callers read in place or as
// filtered copies, and handle lookups return copies of what is stored. A reset releases handles
// and files first, then replaces the state and clears the codecs' caches.
Sequences& sequences() {
  static Sequences instance;
  return instance;
}

// The enum value is the index, and the array is sized from kLoadSound, so that operation must stay
// the last in the enum.
bool isFailing(Operation operation) { return state().failing[static_cast<size_t>(operation)]; }

void appendLog(const LogEntry& entry) {
  State& s = state();
  if (s.log.size() >= s.logLimit) {
    // Dropping half at a time keeps the cost of an entry constant.
    const size_t drop = s.log.size() - s.logLimit / 2;
    // The oldest entries go. At a limit of 100 with 100 stored, 50 are dropped; if the limit was
    // lowered to 10 meanwhile, 95 are, leaving 5 before the new entry.
    s.log.erase(s.log.begin(), s.log.begin() + static_cast<std::ptrdiff_t>(drop));
    s.logDropped += drop;
  }
  s.log.push_back(entry);
}

void logMarker(LogKind kind) {
  LogEntry entry;
  entry.kind = kind;
  appendLog(entry);
}

int32_t clampInt(int32_t value, int32_t low, int32_t high) {
  // Expects low <= high; with the bounds crossed the result would be high.
  return std::min(std::max(value, low), high);
}

// Scripts, failure switches, the log, the clock and settings such as the transparent colour
// survive this; resetHeadless is what clears them.
void releaseEverything() {
  State& s = state();
  s.sprites.clear();
  s.quads.clear();
  s.sounds.clear();
  s.windows.clear();
  s.foreground = 0;
  s.screenWindow = 0;
  s.screenWidth = 0;
  s.screenHeight = 0;
  s.inBatch = false;
  s.drawing = false;
  s.spriteLayer = s.quadLayer = s.soundLayer = false;
  s.mouseStarted = s.keyboardStarted = s.joystickStarted = false;
  platform::common::closeAllFilesAndFolders();
}

void resetHeadless() {
  // Open files and folders are not held in State, so replacing the state alone would leave them
  // open.
  releaseEverything();
  // This also restores the default seed, log limit and desktops, and turns all the failure
  // switches off.
  state() = State{};
  clockTicks = 0;
  codecs::clearImageCache();
  codecs::setImageCacheBudget(codecs::kImageCacheBudgetBytes);
  codecs::clearMemoryFiles();
  codecs::forgetFileLookups();
}

void setMemoryFile(const std::string& path, std::string bytes) {
  codecs::setMemoryFile(path, std::move(bytes));
}

std::string memoryFileBytes(const std::string& path) {
  const std::string* bytes = codecs::memoryFile(path);
  // A missing file and an empty one both give an empty string.
  return bytes == nullptr ? std::string() : *bytes;
}

int64_t folderReads() { return platform::common::folderReadCount(); }

void setFailing(Operation operation, bool failing) {
  state().failing[static_cast<size_t>(operation)] = failing;
}

// Refers to the live log: a later append can move or drop entries, so copy what must last beyond
// the next service call.
const std::vector<LogEntry>& logEntries() { return state().log; }

std::vector<LogEntry> logOf(LogKind kind) {
  std::vector<LogEntry> out;
  for (const LogEntry& entry : state().log) {
    if (entry.kind == kind) out.push_back(entry);
  }
  return out;
}

void clearLog() {
  state().log.clear();
  // The dropped count therefore covers only the time since the last clear or reset.
  state().logDropped = 0;
}

// With a minimum of 2, a trim keeps at least one older entry beside the new one. A lowered limit
// takes effect at the next append.
void setLogLimit(size_t entries) { state().logLimit = std::max<size_t>(entries, 2); }

size_t droppedLogEntries() { return state().logDropped; }

int32_t liveCount(HandleType type) {
  const State& s = state();
  switch (type) {
    case HandleType::kSprite:
      return static_cast<int32_t>(s.sprites.size());
    case HandleType::kQuad:
      return static_cast<int32_t>(s.quads.size());
    case HandleType::kSound:
      return static_cast<int32_t>(s.sounds.size());
    case HandleType::kFile:
      return platform::common::openFileCount();
    case HandleType::kFolder:
      return platform::common::openFolderCount();
    case HandleType::kWindow:
      return static_cast<int32_t>(s.windows.size());
  }
  return 0;
}

SpriteInfo spriteInfo(int32_t sprite) {
  SpriteInfo info;
  auto it = state().sprites.find(sprite);
  if (it == state().sprites.end()) return info;
  const Sprite& s = it->second;
  info.valid = true;
  info.width = s.width;
  info.height = s.height;
  info.resolvedPath = s.resolvedPath;
  info.useAlpha = s.useAlpha;
  info.grabbed = s.grabbed;
  info.hasTransparentColor = s.hasTransparentColor;
  // The colour is unpacked even when the sprite has none, so the channels mean something only if
  // hasTransparentColor is true.
  const platform::common::Channels key = platform::common::unpackRgb(s.transparentColor);
  info.transparentR = key.r;
  info.transparentG = key.g;
  info.transparentB = key.b;
  return info;
}

QuadInfo quadInfo(int32_t quad) {
  QuadInfo info;
  auto it = state().quads.find(quad);
  if (it == state().quads.end()) return info;
  info.valid = true;
  info.sourceSprite = it->second.sourceSprite;
  info.width = it->second.width;
  info.height = it->second.height;
  info.corners = it->second.corners;
  return info;
}

SoundInfo soundInfo(int32_t sound) {
  SoundInfo info;
  auto it = state().sounds.find(sound);
  if (it == state().sounds.end()) return info;
  const Sound& s = it->second;
  info.valid = true;
  info.resolvedPath = s.resolvedPath;
  info.channels = s.channels;
  info.sampleRate = s.sampleRate;
  info.frames = s.frames;
  info.volume = s.volume;
  info.playing = s.playing;
  info.looped = s.looped;
  return info;
}

bool transparentColorSet() { return state().transparentSet; }
uint32_t transparentColor() { return state().transparentColor; }

int32_t screenWidth() { return state().screenWidth; }
int32_t screenHeight() { return state().screenHeight; }

}  // namespace headless
