// Headless quad-sprite service: quads keep size and corners; every display is logged.
#include "platform/quad.h"

#include "platform/common/blend.h"
#include "platform/common/colour.h"
#include "platform/common/sizes.h"
#include "platform/headless/state.h"

namespace headless {

namespace {

// Keeps each quad as a size and four corner points, and logs displays instead of drawing them. A
// quad takes its size from a sprite when it is created and does not consult that sprite again, so
// it outlives the sprite's release. Blend mode, filtering and the batch flag are shared by all
// quads; a display copies their current values, so they must be set before it.
std::array<float, kCornerValues> rectangleCorners(int32_t width, int32_t height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The x, y pairs go round the rectangle from the origin: 32 by 16 gives (0,0), (32,0), (32,16),
  // (0,16).
  return {0.0f, 0.0f, w, 0.0f, w, h, 0.0f, h};
}

}  // namespace

}  // namespace headless

namespace platform {

using headless::state;

bool startQuadLayer() {
  if (headless::isFailing(headless::Operation::kStartQuadLayer)) return false;
  state().quadLayer = true;
  return true;
}

void beginBatch() {
  state().inBatch = true;
  headless::logMarker(headless::LogKind::kBeginBatch);
}

void endBatch() {
  state().inBatch = false;
  headless::logMarker(headless::LogKind::kEndBatch);
}

int32_t createQuad(int32_t sprite) {
  auto it = state().sprites.find(sprite);
  if (it == state().sprites.end()) return 0;
  headless::Quad quad;
  quad.sourceSprite = sprite;
  quad.width = it->second.width;
  quad.height = it->second.height;
  quad.corners = headless::rectangleCorners(quad.width, quad.height);
  const int32_t number = common::takeHandle(headless::sequences().quads);
  // A number of 0 means none was available; nothing is stored then, and the caller gets 0.
  if (number != 0) state().quads[number] = quad;
  return number;
}

void zoomQuad(int32_t quad, int32_t width, int32_t height) {
  auto it = state().quads.find(quad);
  if (it == state().quads.end()) return;
  it->second.width = common::clampSide(width);
  it->second.height = common::clampSide(height);
  // The corners are rebuilt from the clamped size, which discards an earlier transformQuad. To
  // have both, zoom first and transform afterwards.
  it->second.corners = headless::rectangleCorners(it->second.width, it->second.height);
}

void transformQuad(int32_t quad, float x1, float y1, float x2, float y2, float x3, float y3,
                   float x4, float y4) {
  auto it = state().quads.find(quad);
  if (it == state().quads.end()) return;
  // Width and height keep their last values, so a display can log corners that do not match them.
  it->second.corners = {x1, y1, x2, y2, x3, y3, x4, y4};
}

void displayQuad(int32_t quad, int32_t x, int32_t y, int32_t alpha) {
  auto it = state().quads.find(quad);
  if (it == state().quads.end()) return;
  const headless::State& s = state();
  headless::LogEntry entry;
  entry.kind = headless::LogKind::kDisplay;
  entry.handle = quad;
  entry.x = x;
  entry.y = y;
  entry.width = it->second.width;
  entry.height = it->second.height;
  entry.corners = it->second.corners;
  // The alpha as given is logged beside the clamped one, so an out-of-range argument stays visible
  // in the log.
  entry.alphaGiven = alpha;
  entry.alpha = common::clampChannel(alpha);
  entry.blendSrc = s.blendSrc;
  entry.blendDst = s.blendDst;
  entry.filtering = s.filtering;
  entry.inBatch = s.inBatch;
  headless::appendLog(entry);
}

void setBlendMode(int32_t src, int32_t dst) {
  const common::BlendPair pair = common::blendPairOf(src, dst);
  state().blendSrc = pair.source;
  state().blendDst = pair.destination;
}

void setQuadFiltering(int32_t mode) { state().filtering = mode == 0 ? 0 : 1; }

bool quadValid(int32_t quad) { return state().quads.count(quad) != 0; }

void freeQuad(int32_t quad) { state().quads.erase(quad); }

}  // namespace platform
