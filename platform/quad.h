// Platform service: quad sprites, textured quads drawn inside the quad batch of a frame.
#pragma once

#include <cstdint>

namespace platform {

// Starts the quad-sprite layer; returns true on success. Needs the sprite layer.
bool startQuadLayer();

// Begins and ends the quad batch of a frame; displays happen between the two.
void beginBatch();
void endBatch();

// Makes a quad sprite from sprite `sprite`, at the sprite's size with its four corners at the
// rectangle's corners. The quad keeps the picture when the sprite is freed. 0 on failure.
int32_t createQuad(int32_t sprite);

// Sets the size the quad is displayed at (each side clamped to 0..32768, common::kMaxSide in
// platform/common/sizes.h) and resets its corners to the rectangle of that size.
void zoomQuad(int32_t quad, int32_t width, int32_t height);

// Sets the four corners (top-left, top-right, bottom-right, bottom-left of the texture), relative
// to the display position, in screen pixels.
void transformQuad(int32_t quad, float x1, float y1, float x2, float y2, float x3, float y3,
                   float x4, float y4);

// Draws the quad with its top-left at (x, y) and `alpha` (clamped to 0..255 by
// common::clampChannel, platform/common/colour.h), with the current
// blend mode and filtering. Call between beginBatch and endBatch.
void displayQuad(int32_t quad, int32_t x, int32_t y, int32_t alpha);

// Blend factor numbers (Direct3D numbering), for setBlendMode.
constexpr int32_t kBlendZero = 1;
constexpr int32_t kBlendOne = 2;
constexpr int32_t kBlendSourceColor = 3;
constexpr int32_t kBlendInverseSourceColor = 4;
constexpr int32_t kBlendSourceAlpha = 5;
constexpr int32_t kBlendInverseSourceAlpha = 6;
constexpr int32_t kBlendDestAlpha = 7;
constexpr int32_t kBlendInverseDestAlpha = 8;
constexpr int32_t kBlendDestColor = 9;
constexpr int32_t kBlendInverseDestColor = 10;

// The default blend pair, ordinary alpha blending: the screen opens with it, and setBlendMode takes
// it for a factor that is not one of the numbers above.
constexpr int32_t kDefaultBlendSource = kBlendSourceAlpha;
constexpr int32_t kDefaultBlendDestination = kBlendInverseSourceAlpha;

// Sets the blend factors (kBlendZero..kBlendInverseDestColor) for later displays. A source that is
// not one of them counts as kDefaultBlendSource, a destination as kDefaultBlendDestination (both
// backends through common::blendPairOf, platform/common/blend.h).
void setBlendMode(int32_t src, int32_t dst);

// Sets filtering for later displays: 0 nearest, 1 bilinear. Displays already made keep theirs.
void setQuadFiltering(int32_t mode);

// True while `quad` names a live quad sprite.
bool quadValid(int32_t quad);
// Frees a quad sprite; does nothing for an invalid number.
void freeQuad(int32_t quad);

}  // namespace platform
