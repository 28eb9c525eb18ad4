// Visual effects: flicker, rotation, the blend text parser and the after-draw step.
#include <cmath>

#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"
#include "platform/quad.h"
#include "platform/system.h"

namespace {

// Pi as the engine's single-precision constant.
constexpr float kPi = 3.1415927f;
// A touch spin runs down by this much per drawn frame.
constexpr float kSpinRunDown = 0.05f;
// What the run-down leaves within this of 0 is the rounding of the float steps, not a spin: a step
// of 0.2 run down four times leaves about 7e-9. A true step between 0 and kSpinRunDown is still
// lowered and raised again and keeps the tile turning.
constexpr float kSpinRoundingRest = kSpinRunDown / 1000.0f;
// The blend text joins its two factors with this character.
constexpr char kBlendSeparator = 'x';

// A run-down step's result, with a rounding rest taken as the 0 it stands for. A rest just below 0
// would otherwise be raised again to a full step and keep the tile turning.
float settleSpin(float spin) { return std::fabs(spin) < kSpinRoundingRest ? 0.0f : spin; }

}  // namespace

void flickerTile(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  if (t.worldFTileFlire == 0.0f) return;
  const bool hidden = platform::randomInt(roundToInt(t.worldFTileFlire)) == 0;
  t.worldFTileIsActive = hidden ? kTileFlickerHidden : kTileActive;
}

void rotateTile(int32_t tile, float width, float height, float angle) {
  WorldTile& t = engine.tiles[tile];
  if (t.worldFTileGfxLoaded != 1) return;
  if (platform::randomInt(t.worldFTileRandomRotate) != 0) {
    t.worldFTileRandomRotateOn = 0;
    return;
  }
  t.worldFTileRandomRotateOn = 1;
  t.worldFTileAngle += t.worldFTileRotate;
  // The corners lie on the circle through the rectangle's corners, about its centre; the picture
  // uses the angle from before this frame's addition.
  const float radius = std::sqrt(width * width + height * height) / 2.0f;
  const float beta = platform::arcTan(width / height);
  const float cx = width / 2.0f;
  const float cy = height / 2.0f;
  const float theta[4] = {angle - beta, angle + beta, angle - beta + kPi, angle + beta + kPi};
  float corner[8];
  for (int32_t k = 0; k < 4; ++k) {
    corner[2 * k] = cx + radius * std::cos(theta[k]);
    corner[2 * k + 1] = cy + radius * std::sin(theta[k]);
  }
  // A 0 x 0 tile (0 / 0), an infinite size or angle give corners that are not numbers; the
  // renderer is never handed those, and the quad keeps the shape it had.
  for (const float c : corner) {
    if (!std::isfinite(c)) return;
  }
  platform::transformQuad(t.worldFTileQuadSprite, corner[0], corner[1], corner[2], corner[3],
                          corner[4], corner[5], corner[6], corner[7]);
}

void parsePostEffect(const std::string& text) {
  const size_t split = text.find(kBlendSeparator);
  const std::string source = split == std::string::npos ? std::string() : text.substr(0, split);
  const std::string target = split == std::string::npos ? text : text.substr(split + 1);
  if (!source.empty() && !target.empty()) {
    engine.blendSrc = low8(parseInt(source));
    engine.blendDst = low8(parseInt(target));
  } else {
    engine.blendSrc = 0;
    engine.blendDst = 0;
  }
}

void afterDraw(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  if (t.worldFTileTouchTransparency != 0) {
    t.worldFTileTransparency = static_cast<float>(t.worldFTileTransparencyBase);
  }
  if (t.worldFTileTouchRotate != 0) {
    float& spin = t.worldFTileRotate;
    if (spin > 0.0f) spin = settleSpin(spin - kSpinRunDown);
    if (spin < 0.0f) spin = settleSpin(spin + kSpinRunDown);
  }
}
