// The screen effects: smoothing and bloom over the finished picture, picture-in-picture copy.
#include "core/ENV.h"
#include "core/numbers.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "world/FWORLD.h"

namespace {

constexpr int32_t kFilteringOff = 0;
constexpr int32_t kFilteringBilinear = 1;

// The effect grab leaves out the top row and the left column and is drawn back where it came from.
constexpr int32_t kEffectGrabOrigin = 1;
constexpr float kEffectGrabShrink = 1.0f;
constexpr int32_t kEffectAlpha = 255;

// The picture-in-picture grab covers this fraction of the screen and is shown at this fraction of
// the grab's size.
constexpr float kPipGrabFraction = 0.9f;
constexpr float kPipShrink = 4.0f;

// Magenta becomes transparent in the copy.
constexpr int32_t kMagentaRed = 255;
constexpr int32_t kMagentaGreen = 0;
constexpr int32_t kMagentaBlue = 255;

}  // namespace

void applyScreenEffects() {
  if (platform::quadValid(engine.effectQuad)) platform::freeQuad(engine.effectQuad);
  if (platform::spriteValid(engine.effectSprite)) platform::freeSprite(engine.effectSprite);
  engine.effectQuad = 0;
  engine.effectSprite = platform::grabSprite(kEffectGrabOrigin, kEffectGrabOrigin,
                                             roundToInt(engine.screenWidth - kEffectGrabShrink),
                                             roundToInt(engine.screenHeight - kEffectGrabShrink));
  if (engine.effectSprite != 0) engine.effectQuad = platform::createQuad(engine.effectSprite);
  const bool haveQuad = platform::quadValid(engine.effectQuad);
  if (engine.APPSMOOTH != 0 && haveQuad) {
    platform::setBlendMode(platform::kBlendSourceAlpha, platform::kBlendInverseSourceAlpha);
    platform::setQuadFiltering(kFilteringBilinear);
    platform::displayQuad(engine.effectQuad, kEffectGrabOrigin, kEffectGrabOrigin, kEffectAlpha);
  }
  if (engine.BLOOM != 0 && haveQuad) {
    platform::setBlendMode(platform::kBlendOne, platform::kBlendSourceAlpha);
    platform::displayQuad(engine.effectQuad, kEffectGrabOrigin, kEffectGrabOrigin, kEffectAlpha);
  }
  platform::setQuadFiltering(kFilteringOff);
}

void drawPictureInPicture() {
  if (engine.pipQuad != 0) {
    platform::freeQuad(engine.pipQuad);
    engine.pipQuad = 0;
  }
  if (engine.pipSprite != 0) {
    platform::freeSprite(engine.pipSprite);
    engine.pipSprite = 0;
  }
  engine.pipSprite = platform::grabSprite(
      0, 0, roundToInt(engine.screenWidth * kPipGrabFraction),
      roundToInt((engine.screenHeight - engine.letterboxOffsetY) * kPipGrabFraction));
  if (engine.pipSprite == 0) return;
  platform::setSpriteTransparentColor(engine.pipSprite, kMagentaRed, kMagentaGreen, kMagentaBlue);
  engine.pipWidth = static_cast<float>(platform::spriteWidth(engine.pipSprite)) / kPipShrink;
  engine.pipHeight = static_cast<float>(platform::spriteHeight(engine.pipSprite)) / kPipShrink;
  engine.pipQuad = platform::createQuad(engine.pipSprite);
  if (engine.pipQuad != 0) {
    platform::zoomQuad(engine.pipQuad, roundToInt(engine.pipWidth), roundToInt(engine.pipHeight));
  }
}
