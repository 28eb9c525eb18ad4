// The object pass: step order, the on-screen test and the dynamic scroll.
//
// The on-screen test and its edges, what inactive and off-screen tiles still do, the order of
// collision, input and movement, and the dynamic scroll.
#include "objects_fixture.h"
#include "platform/input.h"

namespace objects_test {
namespace {

class ObjectPassTest : public ObjectsTest {};

TEST_F(ObjectPassTest, OnScreenTestCountsTheEdges) {
  struct Case {
    float x, y;
    bool onScreen;
  };
  // A 20 x 10 tile on the 800 x 600 screen.
  const Case cases[] = {
      {-20.0f, 0.0f, true},  {-20.5f, 0.0f, false}, {800.0f, 0.0f, true},
      {800.5f, 0.0f, false}, {0.0f, -10.0f, true},  {0.0f, -10.5f, false},
      {0.0f, 600.0f, true},  {0.0f, 600.5f, false}, {400.0f, 300.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    WorldTile& t = tile(0);
    t = WorldTile{};
    t.worldFTileMapX = c.x;
    t.worldFTileMapY = c.y;
    t.worldFTileWidth = 20.0f;
    t.worldFTileHeight = 10.0f;
    t.worldFTileInView = c.onScreen ? 0 : 1;
    t.worldFTileOnScreen = c.onScreen ? 0 : 1;
    t.worldFTileLastSeen = 5;
    headless::setTicks(777);
    updateOnScreen(0);
    EXPECT_EQ(t.worldFTileInView, c.onScreen ? 1 : 0);
    EXPECT_EQ(t.worldFTileOnScreen, c.onScreen ? 1 : 0);
    EXPECT_EQ(t.worldFTileLastSeen, c.onScreen ? 777 : 5);
  }
}

TEST_F(ObjectPassTest, InactiveTileOnScreenStillMoves) {
  WorldTile& t = place(0, "X", 100.0f, 100.0f, 10.0f, 10.0f);
  setMoving(t, 1.0f, 0.0f, 2.0f);
  t.worldFTileIsActive = 0;
  runPasses(3);
  EXPECT_FLOAT_EQ(t.worldFTileMapX, 106.0f);
}

TEST_F(ObjectPassTest, OffScreenTileTestsCollisionsButMovesOnlyInView) {
  setCollisionList({1, 2});
  WorldTile& a = place(1, "X", -100.0f, 0.0f, 10.0f, 10.0f);
  setMoving(a, 1.0f, 0.0f, 2.0f);
  a.worldFTileCollision = 1;
  a.worldFTileInView = 0;
  WorldTile& b = place(2, "WALL", -91.0f, 0.0f, 10.0f, 10.0f);
  b.worldFTileCollision = 1;
  b.worldFTileTouchTransparency = 30;
  headless::scriptRandom({0, 0});
  runPasses();
  EXPECT_FLOAT_EQ(b.worldFTileTransparency, 30.0f);  // the contact was dispatched
  EXPECT_FLOAT_EQ(a.worldFTileMapX, -100.0f);
}

TEST_F(ObjectPassTest, CollisionTestsLastFramesDirectionBeforeThisFramesInput) {
  // The player last moved right into the wall; this frame it presses left. The collision step
  // blocks the horizontal axis on the old direction, so the new step left is blocked as well.
  setCollisionList({0, 1});
  WorldTile& p = place(0, "PLAYER", 100.0f, 100.0f, 10.0f, 10.0f);
  setMoving(p, 1.0f, 0.0f, 2.0f);
  p.worldFTilePlayerID = 1;
  p.worldFTileCollision = 1;
  WorldTile& wall = place(1, "NOGO", 105.0f, 105.0f, 10.0f, 10.0f);
  wall.worldFTileCollision = 1;
  headless::setKeyDown(platform::kKeyLeft, true);
  runPasses();
  EXPECT_EQ(p.worldFTileMoveHAllowed, 0);
  EXPECT_EQ(p.worldFTileMoveH, -1.0f);
  EXPECT_FLOAT_EQ(p.worldFTileMapX, 100.0f);
}

TEST_F(ObjectPassTest, DynamicScrollMovesTheWorldInsteadOfThePlayer) {
  struct Case {
    float playerX;
    float worldShift;  // per frame
  };
  const Case cases[] = {{0.85f * kScreenWidth, -3.0f}, {0.5f * kScreenWidth, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerX);
    startWorld(4);
    engine.DYNAMICSCROLL = 1;
    engine.playerTileIndex = 1;
    WorldTile& p = place(1, "PLAYER", c.playerX, 300.0f, 10.0f, 10.0f);
    setMoving(p, 1.0f, 0.0f, 3.0f);
    p.worldFTilePlayerID = 1;
    headless::setKeyDown(platform::kKeyRight, true);
    place(0, "FLOOR", 100.0f, 100.0f, 10.0f, 10.0f);
    place(2, "FLOOR", 200.0f, 100.0f, 10.0f, 10.0f).worldFTileIsActive = 0;
    place(3, "HUD", 300.0f, 100.0f, 10.0f, 10.0f).worldFTileIsGUI = 1;
    for (int32_t frame = 1; frame <= 2; ++frame) {
      dynamicScroll(engine.playerTileIndex);
      runPasses();
      EXPECT_FLOAT_EQ(tile(0).worldFTileMapX, 100.0f + frame * c.worldShift);
      EXPECT_FLOAT_EQ(tile(2).worldFTileMapX, 200.0f + frame * c.worldShift);
      EXPECT_FLOAT_EQ(tile(3).worldFTileMapX, 300.0f);
      EXPECT_FLOAT_EQ(p.worldFTileMapX, c.playerX + frame * (3.0f + c.worldShift));
    }
  }
}

TEST_F(ObjectPassTest, VerticalScrollAndABlockedFocusEndsOneStepBack) {
  engine.playerTileIndex = 0;
  WorldTile& f = place(0, "X", 300.0f, 100.0f, 10.0f, 10.0f);  // above 0.2 of the height
  setMoving(f, 0.0f, -1.0f, 4.0f);
  place(1, "FLOOR", 50.0f, 50.0f, 10.0f, 10.0f);
  dynamicScroll(0);
  EXPECT_FLOAT_EQ(tile(1).worldFTileMapY, 54.0f);
  EXPECT_FLOAT_EQ(f.worldFTileMapY, 104.0f);
  // Blocked in its own step, the focus tile keeps the scroll's step back.
  f.worldFTileMoveVAllowed = 0;
  moveTile(0);
  EXPECT_FLOAT_EQ(f.worldFTileMapY, 104.0f);
  // A blocked axis does not scroll at all.
  dynamicScroll(0);
  EXPECT_FLOAT_EQ(tile(1).worldFTileMapY, 54.0f);
  EXPECT_FLOAT_EQ(f.worldFTileMapY, 104.0f);
}

// The pass reads these of every tile, whatever it asks for; the prefetch ahead of the pass fetches
// the record's first two cache lines, so they must all lie there.
TEST_F(ObjectPassTest, FieldsReadForEveryTileLieInTheRecordsFirstTwoCacheLines) {
  const WorldTile& t = tile(0);
  const auto* start = reinterpret_cast<const char*>(&t);
  const std::pair<const char*, const void*> fields[] = {
      {"LifeTime", &t.worldFTileLifeTime},
      {"KillOutOfScreen", &t.worldFTileKillOutOfScreen},
      {"InView", &t.worldFTileInView},
      {"IsActive", &t.worldFTileIsActive},
      {"ExpansionValueH", &t.worldFTileExpansionValueH},
      {"ExpansionValueV", &t.worldFTileExpansionValueV},
      {"TouchMove", &t.worldFTileTouchMove},
      {"hasWeapon", &t.hasWeapon},
      {"FadeIn", &t.worldFTileFadeIn},
      {"GoBack", &t.worldFTileGoBack},
      {"Collision", &t.worldFTileCollision},
      {"VELO", &t.worldFTileVELO},
      {"Flire", &t.worldFTileFlire},
      {"MapX", &t.worldFTileMapX},
      {"Height", &t.worldFTileHeight},
      {"noStream", &t.noStream},
  };
  for (const auto& [name, field] : fields) {
    EXPECT_LT(static_cast<const char*>(field) - start,
              2 * static_cast<std::ptrdiff_t>(kTileRecordAlignment))
        << name;
  }
}

}  // namespace
}  // namespace objects_test
