// Headless screen service: the screen's size, clears and flips logged, sprites decoded for real.
#include "platform/screen.h"

#include <algorithm>

#include "platform/common/colour.h"
#include "platform/common/sizes.h"
#include "platform/files.h"
#include "platform/headless/state.h"

namespace headless {

namespace {

// Keeps a new sprite under a fresh number; 0 when the numbers are used up.
int32_t storeSprite(Sprite sprite) {
  const int32_t number = platform::common::takeHandle(sequences().sprites);
  if (number != 0) state().sprites[number] = std::move(sprite);
  return number;
}

// The interval [start, start + length) cut to [0, limit); false when nothing is left.
bool clipSpan(int32_t start, int32_t length, int32_t limit, int32_t* clippedStart,
              int32_t* clippedLength) {
  const int64_t from = std::max<int64_t>(start, 0);
  // The sum is made in 64 bits because start + length can exceed int32_t. A start of -10 with
  // length 50 and limit 30 ends at min(40, 30), which gives start 0 and length 30.
  const int64_t to = std::min<int64_t>(int64_t{start} + length, limit);
  if (to <= from) return false;
  *clippedStart = static_cast<int32_t>(from);
  *clippedLength = static_cast<int32_t>(to - from);
  return true;
}

}  // namespace

}  // namespace headless

namespace platform {

using headless::state;

bool startSpriteLayer() {
  if (headless::isFailing(headless::Operation::kStartSpriteLayer)) return false;
  state().spriteLayer = true;
  return true;
}

// Returns 1 on success and 0 on refusal. All the checks come before the first assignment, so a
// refused open changes no state and logs nothing.
int32_t openScreen(int32_t window, int32_t x, int32_t y, int32_t width, int32_t height) {
  headless::State& s = state();
  if (headless::isFailing(headless::Operation::kOpenScreen)) return 0;
  // The window must already exist, and a nonzero screenWindow means a screen is open, which blocks
  // a second one.
  if (!s.windows.count(window) || s.screenWindow != 0) return 0;
  if (width <= 0 || height <= 0) return 0;
  s.screenWindow = window;
  s.screenWidth = platform::common::clampSide(width);
  s.screenHeight = platform::common::clampSide(height);

  headless::LogEntry entry;
  entry.kind = headless::LogKind::kScreenOpen;
  entry.handle = window;
  entry.x = x;
  entry.y = y;
  entry.width = s.screenWidth;
  entry.height = s.screenHeight;
  headless::appendLog(entry);
  return 1;
}

void clearScreen(int32_t r, int32_t g, int32_t b) {
  headless::LogEntry entry;
  entry.kind = headless::LogKind::kClear;
  entry.colour = platform::common::packRgb(r, g, b);
  entry.inBatch = state().inBatch;
  headless::appendLog(entry);
}

void flipScreen() {
  headless::LogEntry entry;
  entry.kind = headless::LogKind::kFlip;
  headless::appendLog(entry);
}

int64_t availableVideoMemory() { return state().videoMemory; }

void setTransparentColor(int32_t r, int32_t g, int32_t b) {
  // Affects sprites loaded from now on: loadSprite copies the colour into the sprite, so those
  // already loaded keep what they have.
  state().transparentSet = true;
  state().transparentColor = platform::common::packRgb(r, g, b);
}

int32_t loadSprite(const std::string& path, bool useAlpha) {
  headless::State& s = state();
  // registerDecoders must have run before the first load, otherwise each load returns 0.
  if (!s.decodersRegistered || headless::isFailing(headless::Operation::kLoadSprite)) return 0;
  headless::Sprite sprite;
  sprite.resolvedPath = resolvePath(path);
  if (sprite.resolvedPath.empty()) return 0;
  // The sprite shares ownership of the picture, so the pixels stay alive for it even after the
  // image cache is cleared.
  sprite.image = codecs::loadImageCached(sprite.resolvedPath, nullptr);
  if (!sprite.image) return 0;
  sprite.width = sprite.image->width;
  sprite.height = sprite.image->height;
  sprite.useAlpha = useAlpha;
  // Alpha takes precedence over the shared transparent colour, which is not copied for such a
  // sprite; setSpriteTransparentColor can still give it one later.
  if (!useAlpha && s.transparentSet) {
    sprite.hasTransparentColor = true;
    sprite.transparentColor = s.transparentColor;
  }
  return headless::storeSprite(std::move(sprite));
}

// Every grab is logged, also one that fails (its handle is then 0).
int32_t grabSprite(int32_t x, int32_t y, int32_t width, int32_t height) {
  headless::State& s = state();
  // Clamping comes before logging, so the asked width and height in the entry are the clamped
  // ones, while the asked position is exactly as given.
  width = platform::common::clampSide(width);
  height = platform::common::clampSide(height);
  headless::LogEntry entry;
  entry.kind = headless::LogKind::kGrab;
  entry.askedX = x;
  entry.askedY = y;
  entry.askedWidth = width;
  entry.askedHeight = height;
  entry.inBatch = s.inBatch;
  // With no screen open its size is 0, so clipSpan finds nothing and the grab fails. On a 640 by
  // 480 screen, a 64 by 32 grab at (600, 10) is cut to width 40 and keeps height 32.
  const bool left = width > 0 && height > 0 &&
                    headless::clipSpan(x, width, s.screenWidth, &entry.x, &entry.width) &&
                    headless::clipSpan(y, height, s.screenHeight, &entry.y, &entry.height);
  // The horizontal clip may have filled x and width before the vertical one failed, so all four
  // are cleared together.
  if (!left) entry.x = entry.y = entry.width = entry.height = 0;
  // A failure forced here still logs the clipped rectangle, which tells it apart from a grab that
  // lay outside the screen.
  if (left && !headless::isFailing(headless::Operation::kGrabSprite)) {
    headless::Sprite sprite;
    sprite.width = entry.width;
    sprite.height = entry.height;
    // A grabbed sprite has a size but no picture and no path.
    sprite.grabbed = true;
    entry.handle = headless::storeSprite(std::move(sprite));
  }
  headless::appendLog(entry);
  return entry.handle;
}

void setSpriteTransparentColor(int32_t sprite, int32_t r, int32_t g, int32_t b) {
  auto it = state().sprites.find(sprite);
  if (it == state().sprites.end()) return;
  it->second.hasTransparentColor = true;
  it->second.transparentColor = platform::common::packRgb(r, g, b);
}

int32_t spriteWidth(int32_t sprite) {
  auto it = state().sprites.find(sprite);
  return it == state().sprites.end() ? 0 : it->second.width;
}

int32_t spriteHeight(int32_t sprite) {
  auto it = state().sprites.find(sprite);
  return it == state().sprites.end() ? 0 : it->second.height;
}

// Works from the file alone: it creates no sprite and, unlike loadSprite, does not need registered
// decoders. A path that does not resolve leaves both outputs untouched.
bool imageFileSize(const std::string& path, int32_t* width, int32_t* height) {
  const std::string resolved = resolvePath(path);
  if (resolved.empty()) return false;
  return codecs::readImageFileSize(resolved, width, height);
}

bool spriteValid(int32_t sprite) { return state().sprites.count(sprite) != 0; }

void freeSprite(int32_t sprite) { state().sprites.erase(sprite); }

}  // namespace platform
