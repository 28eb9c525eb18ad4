// Platform service: the screen (the render target the engine draws into) and sprites (images in
// video memory that quad sprites are made from).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Starts the sprite layer; returns true on success. Must precede every other call of this header
// and openWindow.
bool startSpriteLayer();

// Opens the screen inside window `window`: a render target of `width` by `height` pixels at (x, y)
// in the window, stretched with the window at flip, presented with vertical sync. Returns non-zero
// on success, 0 on failure. Only one screen exists per run.
int32_t openScreen(int32_t window, int32_t x, int32_t y, int32_t width, int32_t height);

// Clears the whole screen to the colour (r, g, b), each 0..255. Allowed inside or outside a batch.
void clearScreen(int32_t r, int32_t g, int32_t b);

// Shows the screen's picture in its window (waits for vertical sync where the display has one).
void flipScreen();

// Available video memory in bytes as the platform estimates it (for the overlay only).
int64_t availableVideoMemory();

// Sets the transparent colour that every sprite loaded from now on without the alpha flag uses.
void setTransparentColor(int32_t r, int32_t g, int32_t b);

// Loads an image file as a sprite usable as a quad-sprite texture. Without `useAlpha`, pixels of
// the current transparent colour become transparent (an alpha channel in the file is kept as well);
// with it, only the file's alpha channel counts. Returns the sprite number, 0 on failure.
int32_t loadSprite(const std::string& path, bool useAlpha);

// Copies the region (x, y, width, height) of the screen as it is drawn so far (also in the middle
// of a batch) into a new sprite. Each side is clamped to 32768 (common::kMaxSide), then the region
// is clipped to the screen; nothing left gives 0.
int32_t grabSprite(int32_t x, int32_t y, int32_t width, int32_t height);

// Gives sprite `sprite` a transparent colour of its own: its pixels of (r, g, b) become
// transparent.
void setSpriteTransparentColor(int32_t sprite, int32_t r, int32_t g, int32_t b);

// Width and height of a sprite in pixels; 0 for an invalid number.
int32_t spriteWidth(int32_t sprite);
int32_t spriteHeight(int32_t sprite);

// Reads only as much of an image file as is needed to learn its size; false when unreadable.
bool imageFileSize(const std::string& path, int32_t* width, int32_t* height);

// True while `sprite` names a live sprite.
bool spriteValid(int32_t sprite);
// Frees a sprite; quad sprites made from it stay valid. Does nothing for an invalid number.
void freeSprite(int32_t sprite);

}  // namespace platform
