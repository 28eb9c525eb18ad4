// Map segments: the segment files of a map folder, read into the world tile array.
#include <algorithm>
#include <string>

#include "content/IO.h"
#include "content/map_load_cache.h"
#include "core/ENV.h"
#include "core/gui.h"
#include "core/numbers.h"
#include "platform/files.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace {

constexpr const char* kTileRecordLine = "TILE";
constexpr const char* kSegmentEndLine = "ENGINETILEINFOEND";
constexpr const char* kSegmentSeparator = "\\";
// The map's transparent colour for every sprite loaded from now on: pure green.
constexpr int32_t kMapKeyRed = 0;
constexpr int32_t kMapKeyGreen = 255;
constexpr int32_t kMapKeyBlue = 0;

// Stores `tile` at index `index` of `list`, keeping the list one entry longer than it uses.
void appendToList(std::vector<int32_t>& list, int32_t& index, int32_t tile) {
  if (list.size() <= static_cast<size_t>(index)) list.resize(static_cast<size_t>(index) + 1);
  list[index] = tile;
  ++index;
  list.resize(static_cast<size_t>(index) + 1);
}

// An empty list: no entry, only the spare one after it.
void emptyList(std::vector<int32_t>& list) { list.assign(1, 0); }

void freeFrameHandles(WorldTile& t) {
  if (t.frameSets.empty()) return;
  for (int32_t set = kSetLeft; set < kFrameSetCount; ++set) {
    const FrameSetView view = frameSetView(t, static_cast<FrameSetId>(set));
    for (int32_t n = 1; n <= kMaxAnimFrames; ++n) {
      if (platform::quadValid(view.quads[n])) platform::freeQuad(view.quads[n]);
      if (platform::spriteValid(view.sprites[n])) platform::freeSprite(view.sprites[n]);
    }
  }
}

}  // namespace

void releaseMapGraphics(int32_t lastTile) {
  const int32_t last = std::min<int64_t>(lastTile, static_cast<int64_t>(engine.tiles.size()) - 1);
  for (int32_t t = 0; t <= last; ++t) {
    WorldTile& tile = engine.tiles[t];
    freeFrameHandles(tile);
    if (platform::quadValid(tile.worldFTileQuadSprite)) {
      platform::freeQuad(tile.worldFTileQuadSprite);
    }
    if (platform::spriteValid(tile.worldFTileSprite)) platform::freeSprite(tile.worldFTileSprite);
    tile.worldFTileIsAnim = 0;
    tile.worldFTileGfxLoaded = 0;
  }
  clearTileLists();
}

void clearTileLists() {
  engine.collisionLast = 0;
  engine.mirrorCount = 0;
  emptyList(engine.collisionList);
  emptyList(engine.mirrorList);
}

void addToCollisionList(int32_t tile) {
  appendToList(engine.collisionList, engine.collisionLast, tile);
}

void endCollisionList() {
  if (engine.collisionLast > 0) --engine.collisionLast;
}

void loadMapTile(const std::string& name, float x, float y, float width, float height) {
  const int32_t n = engine.tileCount;
  if (engine.tiles.size() <= static_cast<size_t>(n)) resizeTileArray(n + 1);
  engine.tiles[n].worldFTileName.clear();
  readTileDefinition(name, n);
  {
    WorldTile& t = engine.tiles[n];
    t.worldFTileMapX = x;
    t.worldFTileStartX = x;
    t.worldFTileMapY = y;
    t.worldFTileStartY = y;
    t.worldFTileWidth = width;
    t.worldFTileHeight = height;
    if (t.worldFTilePlayerID != 0) {
      if (engine.MAXPLAYERS == 1) engine.playerTileIndex = n;
      if (engine.MAXPLAYERS == 0) t.worldFTilePlayerID = 0;
    }
    if (t.worldFTileCollision == 1) addToCollisionList(n);
    if (t.worldFTileIsMirror != 0) appendToList(engine.mirrorList, engine.mirrorCount, n);
    t.worldFTileMovesBoth = (t.worldFTileMoveH != 0.0f && t.worldFTileMoveV != 0.0f) ? 1 : 0;
  }
  scaleTileToScreen(n);
  measureStillImage(n);
  WorldTile& t = engine.tiles[n];
  t.worldFTileLastSeen = platform::ticks();
  t.worldFTileStreamKeepMS = roundToInt(t.worldFTileWidth * t.worldFTileHeight);
  ++engine.tileCount;
  resizeTileArray(engine.tileCount + 1);
}

void readMapSegment(const std::string& path) {
  const int32_t file = platform::openFileRead(path);
  if (file == 0) return;
  engine.MATRIX_OFFSET_X = static_cast<float>(parseInt(platform::readLine(file)));
  engine.MATRIX_OFFSET_Y = static_cast<float>(parseInt(platform::readLine(file)));
  std::string line;
  do {
    handleGlobalInput();
    line = platform::readLine(file);
    if (line == kTileRecordLine) {
      const std::string name = platform::readLine(file);
      platform::readLine(file);  // a text the engine does not use
      const float x = parseReal(platform::readLine(file));
      const float y = parseReal(platform::readLine(file));
      const float width = parseReal(platform::readLine(file));
      const float height = parseReal(platform::readLine(file));
      platform::readLine(file);  // an integer the engine does not use
      loadMapTile(name, x, y, width, height);
    }
  } while (line != kSegmentEndLine && !platform::endOfFile(file));
  platform::closeFile(file);
}

void loadMap(const std::string& name) {
  releaseMapGraphics(engine.tileCount);
  engine.collisionLast = 0;
  engine.tileCount = 0;
  engine.mirrorCount = 0;
  // Nothing of the old map carries over: records, list entries (the release emptied the lists)
  // and the player's tile number.
  clearTileArray();
  engine.playerTileIndex = 0;

  const std::string folder = engine.SIMCORE + name;
  const int32_t examined = platform::examineFolder(folder);
  engine.mapMissing = examined == 0 ? 1 : 0;
  if (examined != 0) {
    platform::setTransparentColor(kMapKeyRed, kMapKeyGreen, kMapKeyBlue);
    // Tiles of one kind share one reading of its definition file and one measurement of its image.
    beginMapLoadCache();
    for (int32_t s = 0; s < kMapSegmentCount; ++s) {
      readMapSegment(folder + kSegmentSeparator + std::to_string(s));
    }
    endMapLoadCache();
  }
  if (engine.tileCount > 0) --engine.tileCount;
  endCollisionList();
  engine.MATRIX_OFFSET_X = 0.0f;
  engine.MATRIX_OFFSET_Y = 0.0f;
  if (examined != 0) platform::finishFolder(examined);
}
