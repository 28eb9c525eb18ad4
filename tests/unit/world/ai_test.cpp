// The enemy reaction to obstacles.
//
// The turn table by AI level, worldFTileMovesBoth and direction, and a zombie turning back from a
// wall on a small level.
#include "world/AI.h"

#include "tests/unit/world/rules_fixture.h"
#include "world/ACTIONS.h"

namespace rules_test {
namespace {

// Checks how a blocked enemy turns, first by calling aiOnObstacle on a tile set up by hand, then
// by running whole frames on a small level. The hand-made tiles fix level, worldFTileMovesBoth and
// direction, so the result depends on the call alone. The level test sets only the moves in the
// definition and lets the frames bring the zombie to the wall.
class AiTest : public RulesFixture {};

TEST_F(AiTest, TurnTableByLevelMovesBothAndDirection) {
  // A turn needs worldFTileMovesBoth set, one of the four directions and a level other than 1. The
  // level is a signed byte: 200 would be stored as -56, and that row turns like 0 and 2.
  struct Case {
    int8_t level, movesBoth;
    int32_t direction;
    float moveHAfter, moveVAfter;
    int32_t directionAfter;
  };
  // The tile moves (1, 1) before each touch.
  const Case cases[] = {
      {1, 1, kDirectionRight, 1.0f, 1.0f, kDirectionRight},
      {0, 1, kDirectionRight, -1.0f, 0.0f, kDirectionLeft},
      {2, 1, kDirectionRight, -1.0f, 0.0f, kDirectionLeft},
      {2, 1, kDirectionLeft, 1.0f, 0.0f, kDirectionRight},
      {0, 1, kDirectionUp, 0.0f, 1.0f, kDirectionDown},
      {-56, 1, kDirectionDown, 0.0f, -1.0f, kDirectionUp},
      {0, 0, kDirectionRight, 1.0f, 1.0f, kDirectionRight},
      {2, 0, kDirectionDown, 1.0f, 1.0f, kDirectionDown},
      {0, 1, kDirectionDefault, 1.0f, 1.0f, kDirectionDefault},
      {2, 1, 0, 1.0f, 1.0f, 0},
  };
  for (const Case& c : cases) {
    clearTiles(2);
    WorldTile& t = placeBlocked(0, "DEFAULTZOMBIE");
    t.worldFTileAILevel = c.level;
    t.worldFTileMovesBoth = c.movesBoth;
    t.worldFTileActualDirection = c.direction;
    // Starting from (1, 1) makes both halves of a turn visible: right becomes (-1, 0), so the
    // blocked axis is reversed and the other is zeroed. A tile that does not turn keeps (1, 1).
    t.worldFTileMoveH = 1.0f;
    t.worldFTileMoveV = 1.0f;
    t.worldFTileVELO = 2.0f;
    aiOnObstacle(0, 1);
    const std::string label = "level " + std::to_string(c.level) + " both " +
                              std::to_string(c.movesBoth) + " dir " + std::to_string(c.direction);
    EXPECT_EQ(tile(0).worldFTileMoveH, c.moveHAfter) << label;
    EXPECT_EQ(tile(0).worldFTileMoveV, c.moveVAfter) << label;
    EXPECT_EQ(tile(0).worldFTileActualDirection, c.directionAfter) << label;
    EXPECT_EQ(tile(0).worldFTileVELO, 2.0f) << label;
  }
}

// The first call turns right into left, the second left into right, so the tile ends with (1, 0)
// and is not stuck after one turn.
TEST_F(AiTest, ATileThatTurnedKeepsTurning) {
  clearTiles(2);
  WorldTile& t = placeBlocked(0, "WANZE");
  t.worldFTileMovesBoth = 1;
  t.worldFTileActualDirection = kDirectionRight;
  aiOnObstacle(0, 1);
  aiOnObstacle(0, 1);
  EXPECT_EQ(tile(0).worldFTileActualDirection, kDirectionRight);
  EXPECT_EQ(tile(0).worldFTileMoveH, 1.0f);
  EXPECT_EQ(tile(0).worldFTileMoveV, 0.0f);
}

TEST_F(AiTest, ZombieLoadedMovingBothWaysTurnsBackFromAWall) {
  defineKind("BODEN", {{"worldFTileIsActive", "1"}, {"worldFTileCollision", "1"}});
  defineKind("NOGO", {{"worldFTileIsActive", "1"}, {"worldFTileCollision", "1"}});
  struct Case {
    // The only difference between the two runs. worldFTileMovesBoth is not set by the test, yet
    // the zombie must turn only when both moves are 1.
    const char* moveV;
    bool turns;
  };
  for (const Case c : {Case{"1", true}, Case{"0", false}}) {
    defineKind("DEFAULTZOMBIE", {{"worldFTileIsActive", "1"},
                                 {"worldFTileCollision", "1"},
                                 {"worldFTileVELO", "2"},
                                 {"worldFTileMoveH", "1"},
                                 {"worldFTileMoveV", c.moveV},
                                 {"worldFTileAILevel", "0"}});
    // The zombie's right edge starts at 132, leaving a gap of 28 to the wall at 160.
    loadLevel(0, {{"BODEN", 0, 0, 1024, 768},
                  {"DEFAULTZOMBIE", 100, 100, 32, 32},
                  {"NOGO", 160, 0, 20, 768}});
    // Set after loading because the definition gives no direction, and a tile without one of the
    // four directions does not turn.
    tile(1).worldFTileActualDirection = kDirectionRight;
    frames(40);
    EXPECT_EQ(tile(1).worldFTileActualDirection, c.turns ? kDirectionLeft : kDirectionRight);
    EXPECT_EQ(tile(1).worldFTileMoveH, c.turns ? -1.0f : 1.0f) << c.moveV;
    // Turned, it walks back left along its row; otherwise it stays pressed against the wall.
    if (c.turns) {
      EXPECT_LT(tile(1).worldFTileMapX, 100.0f);
      EXPECT_EQ(tile(1).worldFTileMoveV, 0.0f);
    } else {
      EXPECT_LE(tile(1).worldFTileMapX + 32.0f, 160.0f);
    }
  }
}

}  // namespace
}  // namespace rules_test
