// Temporary exploration of the real game folder.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include "core/ENV.h"
#include "core/main_loop.h"
#include "platform/headless/control.h"
#include "platform/input.h"
#include "platform/system.h"

// Plays a temporary copy of the game through the headless backend and prints what happens, mostly
// to be read rather than asserted. The run waits for map 1000, starts the game with Space, holds
// Right and Space through three levels, then steps back with Alt, Control and Page Down. Each main
// loop pass goes through a wrapper that reports map switches with tile and live handle counts, and
// compares the sprites of map 0 with those of its first entry.
static void counts(const char* what) {
  printf("%s map %d tick %d tiles %d sprites %d quads %d sounds %d files %d folders %d\n", what,
         engine.currentMap, platform::ticks(), engine.tileCount,
         headless::liveCount(headless::HandleType::kSprite),
         headless::liveCount(headless::HandleType::kQuad),
         headless::liveCount(headless::HandleType::kSound),
         headless::liveCount(headless::HandleType::kFile),
         headless::liveCount(headless::HandleType::kFolder));
}

#include <map>
// Counts valid sprites per file name by trying each handle number below 200000. Grabbed sprites
// get a "grab" suffix and so are counted apart. For a path without a slash, rfind gives npos, and
// adding 1 wraps it to 0, which keeps the whole path.
static std::map<std::string,int> hist() {
  std::map<std::string,int> h;
  for (int i = 1; i < 200000; ++i) { auto in = headless::spriteInfo(i); if (in.valid) h[in.resolvedPath.substr(in.resolvedPath.rfind('/')+1) + (in.grabbed ? "grab" : "")]++; }
  return h;
}
// Sprite counts from the first switch to map 0; empty means that none have been taken yet.
static std::map<std::string,int> first0;
static void pass() {
  int before = engine.currentMap;
  runMainLoopPass();
  if (engine.currentMap != before) { counts("switch");
    if (engine.currentMap == 0) { auto h = hist(); if (first0.empty()) first0 = h; else { for (auto& [k,v] : h) if (first0[k] != v) printf("diff %s %d vs %d\n", k.c_str(), first0[k], v); } } }
}

static void dump(const char* name) {
  // Treats tileCount as the last index, not as one past it.
  for (int i = 0; i <= engine.tileCount; ++i) {
    WorldTile& t = engine.tiles[i];
    if (t.worldFTileName == name)
      printf("  %s #%d kind %s act %d coll %d at %.1f %.1f %.0fx%.0f\n", name, i,
             t.worldFTileIDString.c_str(), t.worldFTileIsActive, t.worldFTileCollision,
             t.worldFTileMapX, t.worldFTileMapY, t.worldFTileWidth, t.worldFTileHeight);
  }
}

TEST(Explore, Run) {
  headless::resetHeadless();
  headless::seedRandom(7);
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-play-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the folder path may be taken from the pattern
  // only after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path folder = pattern;
  std::filesystem::copy(std::filesystem::path(QUORVEL_SOURCE_DIR) / "game", folder,
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove(folder / "CORE" / "session.log");
  auto prev = std::filesystem::current_path();
  // Must come before startEngine, so that relative paths lead into the copy and not into the
  // source folder.
  std::filesystem::current_path(folder);
  startEngine();
  platform::examineKeyboard();
  counts("start");
  // Waits until map 1000 is current and no switch to another map is pending; the added ticks bring
  // the timed screens to their end in fewer passes.
  while (engine.currentMap != 1000 || engine.nextMap != 1000) { pass(); headless::advanceTicks(48); }
  for (int i = 0; i < 100; ++i) pass();
  headless::setKeyDown(platform::kKeySpace, true);
  // The first pass with Space down requests the level, and the second carries out the switch.
  pass();
  pass();
  headless::setKeyDown(platform::kKeyRight, true);
  for (int level = 0; level < 3; ++level) {
    dump("IDCARD"); dump("SECUDOOR"); dump("ZOMBIE_GUARD"); dump("FINALPLAQUE"); dump("EXIT_GATE"); dump("EXIT_LIFT");
    // Taken anew for each level, because the player's tile index may differ between maps.
    WorldTile& p = engine.tiles[engine.playerTileIndex];
    int n = 0;
    // The pass limit ends the loop on a level that does not lead on to another map.
    while (engine.currentMap == level && n < 3000) {
      pass();
      if (++n % 100 == 0) printf("pass %d x %.1f y %.1f score %d msg %s\n", n, p.worldFTileMapX, p.worldFTileMapY, p.worldFTileScore, engine.hudMessage.c_str());
    }
    printf("level %d done after %d passes\n", level, n);
    dump("IDCARD"); dump("SECUDOOR"); dump("FINALPLAQUE");
  }
  headless::setKeyDown(platform::kKeyRight, false);
  headless::setKeyDown(platform::kKeySpace, false);
  // From map 2, two steps back reach map 0, where pass() prints any sprite counts that differ from
  // the first entry.
  for (int back = 0; back < 2; ++back) {
    headless::setKeyDown(platform::kKeyLeftAlt, true);
    headless::setKeyDown(platform::kKeyLeftControl, true);
    headless::setKeyDown(platform::kKeyPageDown, true);
    pass();
    headless::setKeyDown(platform::kKeyPageDown, false);
    pass(); pass();
    headless::setKeyDown(platform::kKeyLeftAlt, false);
    headless::setKeyDown(platform::kKeyLeftControl, false);
    pass();
  }
  // The working directory belongs to the whole process, so it is put back for tests that run
  // later. The copy stays on disk, and its path is printed for inspection.
  std::filesystem::current_path(prev);
  printf("folder %s\n", folder.c_str());
  system(("ls -la " + folder.string() + "/CORE").c_str());
}
