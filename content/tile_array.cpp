// The world tile array rules: lazily allocated frame sets and inventory, resizing and clearing.
#include "content/world_tile.h"
#include "core/ENV.h"

// Creates a tile's frame sets and inventory slots on first access, and resizes or blanks the whole
// array.
TileFrameSets& tileFrameSets(WorldTile& tile) {
  if (tile.frameSets.empty()) tile.frameSets.resize(1);
  return tile.frameSets[0];
}

const TileFrameSets* findTileFrameSets(const WorldTile& tile) {
  return tile.frameSets.empty() ? nullptr : &tile.frameSets[0];
}

std::vector<std::string>& tileInventory(WorldTile& tile) {
  if (tile.worldFTileInventory.size() < static_cast<size_t>(kInventorySlots)) {
    tile.worldFTileInventory.resize(kInventorySlots);
  }
  return tile.worldFTileInventory;
}

// Growing can move the records, so references into engine.tiles must be taken again afterwards.
void resizeTileArray(int32_t count) {
  if (count < 0) count = 0;
  engine.tiles.resize(static_cast<size_t>(count));
}

void clearTileArray() {
  // The array keeps its length; graphics handles must be freed beforehand, as blank records forget
  // them.
  for (WorldTile& tile : engine.tiles) tile = WorldTile{};
}
