// A map written into the game folder is loaded by the next main loop pass, and its tile moves.
#include "tests/support/engine_test.h"

using FirstMapTest = test_support::EngineTest;

TEST_F(FirstMapTest, AMapLoadsOnTheNextPassAndItsMovingTileMoves) {
  startOnScreen(640, 480);
  writeKeyedDefinition("CRATE", {{definition_keys::kIsActive, "1"},
                                 {definition_keys::kVelo, "2"},
                                 {definition_keys::kMoveH, "1"}});
  writeTga("gfx/CRATE.tga", 16, 16);
  writeSegment(1, 0, {{"CRATE", 100, 80, 16, 16}});

  engine.nextMap = 1;
  pass();
  ASSERT_EQ(engine.currentMap, 1);
  ASSERT_EQ(engine.tileCount, 0);
  const float startX = engine.tiles[0].worldFTileMapX;
  EXPECT_TRUE(passUntil([&] { return engine.tiles[0].worldFTileMapX > startX; }));
}
