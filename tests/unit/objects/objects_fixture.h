// Shared set-up of the object engine tests.
//
// A fresh engine on a headless screen with a handful of plain tiles, a collision list, the update
// loop, and definition files in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "content/IO.h"
#include "core/ENV.h"
#include "objects/SGFXCORE.h"
#include "platform/headless/control.h"
#include "platform/system.h"

namespace objects_test {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

using Pairs = std::vector<std::pair<std::string, std::string>>;

class ObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override { startWorld(4); }

  void TearDown() override {
    if (!folder_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder_, ignored);
    }
  }

  // A fresh engine on an 800 x 600 headless screen with tiles 0..count-1 (plus the spare record),
  // all zero-filled, and an empty collision list; GFX stays on the definition folder once chosen.
  void startWorld(int32_t count) {
    headless::resetHeadless();
    initEngineState();
    if (!folder_.empty()) pointGfxAtFolder();
    engine.gameWindow = headless::openTestScreen(kScreenWidth, kScreenHeight);
    ASSERT_NE(engine.gameWindow, 0);
    engine.screenWidth = static_cast<float>(kScreenWidth);
    engine.screenHeight = static_cast<float>(kScreenHeight);
    engine.tiles.assign(static_cast<size_t>(count) + 1, WorldTile{});
    engine.tileCount = count - 1;
    setCollisionList({});
    headless::clearLog();
  }

  static WorldTile& tile(int32_t n) { return engine.tiles[static_cast<size_t>(n)]; }

  // An active, on-screen tile of `kind` at (x, y) with size (w, h) that may move on both axes.
  static WorldTile& place(int32_t n, const std::string& kind, float x, float y, float w, float h) {
    WorldTile& t = tile(n);
    setKind(n, kind);
    t.worldFTileIsActive = 1;
    t.worldFTileInView = 1;
    t.worldFTileOnScreen = 1;
    t.worldFTileMapX = x;
    t.worldFTileMapY = y;
    t.worldFTileWidth = w;
    t.worldFTileHeight = h;
    t.worldFTileBaseWidth = w;
    t.worldFTileBaseHeight = h;
    t.worldFTileSpawnWidth = w;
    t.worldFTileSpawnHeight = h;
    t.worldFTileMoveHAllowed = 1;
    t.worldFTileMoveVAllowed = 1;
    return t;
  }

  // Makes `t` move with direction (moveH, moveV) at `speed` pixels per frame on each axis.
  static void setMoving(WorldTile& t, float moveH, float moveV, float speed) {
    t.worldFTileMoveH = moveH;
    t.worldFTileMoveV = moveV;
    t.worldFTileVELO = speed;
    t.worldFTileVELOH = speed;
    t.worldFTileVELOV = speed;
  }

  static void setKind(int32_t n, const std::string& kind) {
    tile(n).worldFTileIDString = kind;
    tile(n).worldFTileKind = tileKindFromName(kind);
  }

  // The collision list built by the map loader's own steps: the entries, one spare entry after
  // them, and collisionLast the index of the last entry (0 also for an empty list).
  static void setCollisionList(const std::vector<int32_t>& entries) {
    clearTileLists();
    for (const int32_t tile : entries) addToCollisionList(tile);
    endCollisionList();
  }

  // The object pass of every tile in tile order, as the update step runs it (without streaming).
  static void runPasses(int32_t frames = 1) {
    for (int32_t f = 0; f < frames; ++f) {
      for (int32_t i = 0; i <= engine.tileCount; ++i) objectPass(i);
    }
  }

  // ---- Definition files (for the spawn tests) ----

  // Points GFX at a fresh temporary folder.
  void useDefinitionFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("quorvel_objects_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    pointGfxAtFolder();
  }

  void pointGfxAtFolder() const {
    engine.GFX = folder_.string() + "/";
    engine.GFXCODEC = ".tga";
  }

  // Writes the definition file of kind `kind`: key and value lines joined with CR LF.
  void writeDefinition(const std::string& kind, const Pairs& pairs) const {
    std::ofstream out(folder_ / (kind + ".dll"), std::ios::binary);
    for (const auto& [key, value] : pairs) out << key << "\r\n" << value << "\r\n";
  }

  std::filesystem::path folder_;
};

}  // namespace objects_test
