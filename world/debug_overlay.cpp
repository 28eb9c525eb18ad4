// The overlay step: hit-point bars, the debug overlay's engine and tile lines, missing-map noise.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/ENV.h"
#include "core/numbers.h"
#include "platform/draw2d.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "world/OUTPUT.h"

namespace {

constexpr platform::Rgb kOverlayTextColour = 0x00C800;  // green (0, 200, 0)
constexpr platform::Rgb kOverlayBackColour = 0x000000;  // passed along, not painted
constexpr platform::Rgb kBarBackColour = 0x646464;      // grey (100, 100, 100)
constexpr platform::Rgb kBarFrontColour = 0x00C800;     // green (0, 200, 0)
constexpr platform::Rgb kNoiseColour = 0x006400;        // dark green (0, 100, 0)

constexpr int32_t kBarHeight = 8;
constexpr int32_t kNoiseCharacters = 501;
constexpr int32_t kHighestCharacterCode = 255;
constexpr int32_t kEngineLinesX = 10;

// Engine line positions: 14 pixels apart, the last one 16 below the one before.
constexpr int32_t kLineArea = 10;
constexpr int32_t kLineCollision = 24;
constexpr int32_t kLineHit = 38;
constexpr int32_t kLineScaler = 52;
constexpr int32_t kLineScreen = 66;
constexpr int32_t kLineScope = 80;
constexpr int32_t kLineObjects = 94;
constexpr int32_t kLineDelay = 108;
constexpr int32_t kLineAnimPath = 122;
constexpr int32_t kLineAnimFrames = 136;
constexpr int32_t kLineFxSounds = 150;
constexpr int32_t kLineSoundPath = 164;
constexpr int32_t kLineLastSound = 178;
constexpr int32_t kLineLoadSound = 192;
constexpr int32_t kLineLoadSoundId = 206;
constexpr int32_t kLineMapId = 220;
constexpr int32_t kLineVideoMemory = 234;
constexpr int32_t kLineMirrors = 248;
constexpr int32_t kLineStream = 264;

// Tile line distances below the tile: 14 apart, 16 before "worldFTileAnimFrameR:".
constexpr float kTileLifeTime = 14.0f;
constexpr float kTileInternalId = 28.0f;
constexpr float kTileInternalName = 42.0f;
constexpr float kTilePosition = 56.0f;
constexpr float kTileContainer = 70.0f;
constexpr float kTileSound = 84.0f;
constexpr float kTileVolume = 98.0f;
constexpr float kTileObjectFile = 112.0f;
constexpr float kTileIsAnim = 126.0f;
constexpr float kTileStreamGfx = 140.0f;
constexpr float kTileFollow = 154.0f;
constexpr float kTileAnimFrame = 170.0f;
constexpr float kTileDirection = 184.0f;

// Floats are written with six decimals.
std::string real(float value) {
  // Room for the longest finite float: a sign, 39 digits before the point, the point, six decimals
  // and the terminator make 48 characters.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", static_cast<double>(value));
  return buffer;
}

// Narrow integer fields widen to int64_t on the way in, so they print as digits and not as a
// character.
std::string number(int64_t value) { return std::to_string(value); }

// Relies on the transparent text mode that drawDebugOverlay sets before the first line; the colour
// behind the text is handed over only because the call asks for one.
void overlayLine(int32_t y, const std::string& text) {
  platform::drawSystemText(kEngineLinesX, y, text, kOverlayTextColour, kOverlayBackColour);
}

// Draws the part of the box (x, y, width, height) that lies on the screen; nothing when no part
// does or the size is zero or negative.
void drawClippedBox(int64_t x, int64_t y, int64_t width, int64_t height, platform::Rgb colour) {
  // A tile whose hit points are zero or below ends here, so its bar shows no green.
  if (width <= 0 || height <= 0) return;
  // The edges are worked out in 64 bits so that position plus size cannot wrap. With x = -20,
  // width = 100 and a screen 640 wide, right becomes 80 and left 0, and a box 80 wide is drawn.
  const int64_t right = std::min<int64_t>(x + width, roundToInt(engine.screenWidth));
  const int64_t bottom = std::min<int64_t>(y + height, roundToInt(engine.screenHeight));
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t top = std::max<int64_t>(y, 0);
  // A box wholly outside ends up with crossed edges: x = 700 and width = 100 on a 640 screen give
  // right 640 and left 700.
  if (right <= left || bottom <= top) return;
  platform::drawBox(static_cast<int32_t>(left), static_cast<int32_t>(top),
                    static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top), colour);
}

void drawEngineLines() {
  overlayLine(kLineArea, "AREA-H: " + real(engine.areaHeight) + " AREA-W :" +
                             real(engine.areaWidth) + " AREAS: " + number(engine.MATRIXSIZE) + "*" +
                             number(engine.MATRIXSIZE) + " AREA X" + number(0) + ":Y" + number(0));
  overlayLine(kLineCollision, "AI-COLLSIONOBJECTS " + number(engine.collisionLast));
  overlayLine(kLineHit, "AI-HIT:  + ");
  overlayLine(kLineScaler,
              "SCALER X: " + real(engine.scalerX) + " SCALER Y: " + real(engine.scalerY));
  overlayLine(kLineScreen, "SRC_SCRW: " + number(roundToInt(engine.SOURCEWIDTH)) +
                               "  SRC_SCRH: " + number(roundToInt(engine.SOURCEHEIGHT)) +
                               " SCRW: " + number(roundToInt(engine.screenWidth)) +
                               "  SCRH: " + number(roundToInt(engine.screenHeight)));
  overlayLine(kLineScope, "ACTUAL SCOPE AT: ");
  overlayLine(kLineObjects, "TOTAL ZORBEL - QUORVEL OBJECTS: " + number(engine.tileCount));
  overlayLine(kLineDelay, "MULTITASK ENGINE DELAY (ms):" + number(engine.multitaskDelay));
  overlayLine(kLineAnimPath, "ANIM_PATH: " + engine.ANIMSYSTEM);
  overlayLine(kLineAnimFrames, "MAXANIMFRAMES/OBJECT: " + number(engine.MAXANIMFRAMES));
  overlayLine(kLineFxSounds, "FX-SOUNDS: " + number(0));
  overlayLine(kLineSoundPath, "SOUNDPATH: " + engine.SOUNDPATH);
  overlayLine(kLineLastSound, "LAST SOUND:" + engine.SOUNDPATH + engine.SOUNDCODEC);
  overlayLine(kLineLoadSound, "LEVEL LOADSOUND:" + engine.FILELOADMUSIC);
  overlayLine(kLineLoadSoundId, "LEVEL LOADSOUND_ID:" + number(0));
  overlayLine(kLineMapId, "MAPID#:" + number(engine.currentMap));
  overlayLine(kLineVideoMemory, "VMEM: " + number(platform::availableVideoMemory()));
  overlayLine(kLineMirrors, "MIRRORS: " + number(engine.mirrorCount));
  overlayLine(kLineStream, "Stream: " + number(engine.streamLastLoad));
}

// Places the lines relative to the tile's map position plus the matrix offset, which is also the
// position the MapX and MapY line prints.
void drawTileLines(int32_t index, const WorldTile& tile) {
  const float left = tile.worldFTileMapX + engine.MATRIX_OFFSET_X;
  const float top = tile.worldFTileMapY + engine.MATRIX_OFFSET_Y;
  const int32_t x = roundToInt(left);
  // The distance is added before rounding, so the fraction of the tile's position counts in every
  // line: top 100.4 and distance 14 give 114.
  const auto line = [&](float below, const std::string& text) {
    platform::drawSystemText(x, roundToInt(top + below), text, kOverlayTextColour,
                             kOverlayBackColour);
  };
  const TileFrameSets* sets = findTileFrameSets(tile);
  // A tile without frame sets shows 0. Otherwise this is the first entry of the array, whichever
  // frame is current.
  const int32_t firstRightFrame = sets == nullptr ? 0 : sets->worldFTileAnimFrameR[0];
  line(kTileLifeTime, "LifeTime:" + number(tile.worldFTileLifeTime));
  line(kTileInternalId, "InternalID" + number(index));
  line(kTileInternalName, "InternalName" + tile.worldFTileIDString);
  line(kTilePosition, "MapX:" + number(roundToInt(left)) + "  MapY:" + number(roundToInt(top)));
  line(kTileContainer, "ANIM CONTAINER: " + tile.animContainer);
  line(kTileSound,
       "SoundFile:" + tile.worldFTileSoundFile + "  Index:" + number(tile.worldFTileSoundID));
  line(kTileVolume, "SoundVolume:" + number(tile.worldFTileSoundVolume));
  line(kTileObjectFile, "ObjectFile:" + tile.worldFTileObjectFile);
  line(kTileIsAnim, "IsAnim:" + number(tile.worldFTileIsAnim));
  // drawWorld draws a tile only while this value is 1, so the line helps to explain an active tile
  // that stays invisible.
  line(kTileStreamGfx, "Valid-Stream-GFX:" + number(tile.worldFTileGfxLoaded));
  line(kTileFollow, "FollowObjectID:" + number(tile.worldFTileFollowObjectID));
  line(kTileAnimFrame, "worldFTileAnimFrameR:" + number(firstRightFrame));
  // The code that reverseDirection swaps at an obstacle and by which drawAnimatedTile picks its
  // frame set.
  line(kTileDirection, "ActualDirection:" + number(tile.worldFTileActualDirection));
}

// One noise picture: random characters in dark green over the black screen.
void drawNoise() {
  // Set here as well because neither a bar nor the debug overlay need have been drawn before the
  // noise in this frame.
  platform::setTextTransparent(true);
  const int32_t width = roundToInt(engine.screenWidth);
  const int32_t height = roundToInt(engine.screenHeight);
  for (int32_t i = 0; i < kNoiseCharacters; ++i) {
    const int32_t code = platform::randomInt(kHighestCharacterCode);
    const int32_t x = platform::randomInt(width);
    const int32_t y = platform::randomInt(height);
    // Built with an explicit length of one, so a code of 0 still gives a one-character string
    // instead of ending it early.
    platform::drawSystemText(x, y, std::string(1, static_cast<char>(code)), kNoiseColour,
                             kOverlayBackColour);
  }
}

// The last tile number a per-tile loop may visit: tileCount, within the array.
int32_t lastTileIndex() {
  // An empty array gives -1, which keeps the callers' loops from running at all.
  const int32_t last = static_cast<int32_t>(engine.tiles.size()) - 1;
  // The result is itself a valid number, so callers loop with <=. A tileCount of 500 with 200
  // records gives 199.
  return std::min(engine.tileCount, last);
}

}  // namespace

// Runs after the world batch has ended and before the flip, so everything here lands on top of the
// finished picture. While paused it adds nothing and clears nothing.
void drawOverlay() {
  if (engine.gamePaused != 0) return;
  // Has to come before the bars and lines, which it would otherwise wipe out.
  if (engine.mapMissing == 1) platform::clearScreen(0, 0, 0);
  // Paired with stopDrawing below; an early return added between the two would leave drawing open.
  platform::startDrawing();
  drawHitPointBars();
  if (engine.debugOverlay == 1) drawDebugOverlay();
  if (engine.mapMissing == 1) drawNoise();
  platform::stopDrawing();
}

// With several players every tile that has a maximum gets a bar, with one player only the player's
// own tile, and with MAXPLAYERS at zero or below none does.
void drawHitPointBars() {
  if (engine.MAXPLAYERS > 1) {
    for (int32_t i = 0; i <= lastTileIndex(); ++i) {
      if (engine.tiles[i].hpMax != 0) drawHitPointBar(i);
    }
  } else if (engine.MAXPLAYERS == 1) {
    // The index goes over unchecked; drawHitPointBar turns down one outside the array.
    drawHitPointBar(engine.playerTileIndex);
  }
}

void drawHitPointBar(int32_t tile) {
  // The negative test comes first, since the cast would turn -1 into a huge index.
  if (tile < 0 || static_cast<size_t>(tile) >= engine.tiles.size()) return;
  const WorldTile& record = engine.tiles[static_cast<size_t>(tile)];
  if (record.worldFTileShowHP == 0) return;
  platform::setTextTransparent(true);
  const int32_t x = roundToInt(record.worldFTileMapX);
  const int32_t y = roundToInt(record.worldFTileMapY);
  // One pixel stands for one hit point. With hpMax = 100 and hp = 60 the grey box is 100 wide and
  // the green one covers its left 60, leaving 40 grey. The grey must be drawn first or it would
  // hide the green.
  drawClippedBox(x, y, record.hpMax, kBarHeight, kBarBackColour);
  drawClippedBox(x, y, record.hp, kBarHeight, kBarFrontColour);
}

void drawDebugOverlay() {
  platform::setTextTransparent(true);
  drawEngineLines();
  for (int32_t i = 0; i <= lastTileIndex(); ++i) {
    const WorldTile& tile = engine.tiles[static_cast<size_t>(i)];
    // Tiles that are inactive or have a zero worldFTileVELO get no lines, which keeps the overlay
    // from filling up with text.
    if (tile.worldFTileVELO != 0.0f && tile.worldFTileIsActive != 0) drawTileLines(i, tile);
  }
}
