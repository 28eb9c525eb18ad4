// Collision detection: next rectangles, the four strict tests, dispatch order, skipped tiles.
//
// The next rectangles, rounding, the four strict tests and the axes they block, one dispatch per
// touching pair in list order, and the skipped tiles.
#include <cmath>
#include <limits>
#include <random>

#include "core/numbers.h"
#include "objects_fixture.h"

namespace objects_test {
namespace {

// Every dispatched contact spins the touched tile by (moveH + moveV) / 10 of the moving tile, so a
// touched tile with touch rotation counts the dispatches it received; a mover moving right gives
// this much per contact.
constexpr float kSpinPerContact = 0.1f;

class CollisionTest : public ObjectsTest {
 protected:
  // Tile 1 moves into tile 2 (both in the collision list); tile 2 spins per contact.
  void SetUp() override {
    ObjectsTest::SetUp();
    setCollisionList({1, 2});
  }

  static WorldTile& mover(float x, float y, float w, float h, float moveH, float moveV,
                          float speed) {
    WorldTile& a = place(1, "MOVER", x, y, w, h);
    setMoving(a, moveH, moveV, speed);
    a.worldFTileCollision = 1;
    return a;
  }

  static WorldTile& target(int32_t n, float x, float y, float w, float h) {
    WorldTile& b = place(n, "WALL", x, y, w, h);
    b.worldFTileCollision = 1;
    b.worldFTileTouchRotate = 1;
    return b;
  }

  // Contacts tile `n` received from a mover whose directions were (moveH, moveV) at each contact.
  static int32_t contactsOf(int32_t n, float moveH = 1.0f, float moveV = 0.0f) {
    const float spin = (moveH + moveV) / 10.0f;
    return static_cast<int32_t>(std::lround(tile(n).worldFTileRotate / spin));
  }
};

struct Rect {
  float x, y, w, h;
};

struct ContactCase {
  const char* name;
  Rect a;
  float moveH, moveV, speed;
  Rect b;
  float bMoveH, bSpeed;
  int8_t bAllowedH;
  bool touches;
  int8_t allowedH, allowedV;  // a's flags afterwards
};

TEST_F(CollisionTest, PairTestsOnNextRectangles) {
  const std::vector<ContactCase> cases = {
      {"edges meet: no contact", {0, 0, 10, 10}, 1, 0, 2, {12, 0, 10, 10}, 0, 0, 1, false, 1, 1},
      {"overlap, corners outside: tests 3 and 4 block only the unused vertical axis",
       {0, 0, 10, 10},
       1,
       0,
       2,
       {11, 0, 10, 10},
       0,
       0,
       1,
       true,
       1,
       1},
      {"bottom-right corner inside: horizontal blocked",
       {0, 2, 10, 6},
       1,
       0,
       2,
       {5, 0, 10, 10},
       0,
       0,
       1,
       true,
       0,
       1},
      {"top-left corner inside while moving diagonally: both blocked",
       {10, 10, 10, 10},
       -1,
       -1,
       2,
       {0, 0, 15, 15},
       0,
       0,
       1,
       true,
       0,
       0},
      {"top-left corner on b's left edge is outside: only vertical blocked",
       {-1, 4, 30, 5},
       1,
       1,
       1,
       {0, 0, 20, 20},
       0,
       0,
       1,
       true,
       1,
       0},
      {"top-left corner just inside: both blocked",
       {0, 4, 30, 5},
       1,
       1,
       1,
       {0, 0, 20, 20},
       0,
       0,
       1,
       true,
       0,
       0},
      {"moving down into a floor tile: vertical blocked",
       {0, 0, 10, 10},
       0,
       1,
       3,
       {-5, 12, 30, 10},
       0,
       0,
       1,
       true,
       1,
       0},
      {"taller than the wall it walks into: nothing blocked",
       {0, 0, 10, 30},
       1,
       0,
       2,
       {11, 5, 10, 10},
       0,
       0,
       1,
       true,
       1,
       1},
      {"next x 1.6 rounds to 2: edges meet",
       {-0.4f, 0, 10, 10},
       1,
       0,
       2,
       {12, 0, 10, 10},
       0,
       0,
       1,
       false,
       1,
       1},
      {"next x 2.6 rounds to 3: overlap",
       {0.6f, 0, 10, 10},
       1,
       0,
       2,
       {12, 0, 10, 10},
       0,
       0,
       1,
       true,
       1,
       1},
      {"next x 2.5 rounds to the even 2",
       {0.5f, 0, 10, 10},
       1,
       0,
       2,
       {12, 0, 10, 10},
       0,
       0,
       1,
       false,
       1,
       1},
      {"b's next position counts", {0, 0, 10, 10}, 1, 0, 2, {13, 0, 10, 10}, -1, 2, 1, true, 1, 1},
      {"a blocked b stays put", {0, 0, 10, 10}, 1, 0, 2, {13, 0, 10, 10}, -1, 2, 0, false, 1, 1},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    startWorld(3);
    setCollisionList({1, 2});
    mover(c.a.x, c.a.y, c.a.w, c.a.h, c.moveH, c.moveV, c.speed);
    WorldTile& b = target(2, c.b.x, c.b.y, c.b.w, c.b.h);
    b.worldFTileMoveH = c.bMoveH;
    b.worldFTileVELOH = c.bSpeed;
    b.worldFTileMoveHAllowed = c.bAllowedH;
    headless::scriptRandom({0, 0});  // the mover's bounce draws: no reversal
    checkCollisions(1);
    EXPECT_EQ(contactsOf(2, c.moveH, c.moveV), c.touches ? 1 : 0);
    EXPECT_EQ(tile(1).worldFTileMoveHAllowed, c.allowedH);
    EXPECT_EQ(tile(1).worldFTileMoveVAllowed, c.allowedV);
  }
}

TEST_F(CollisionTest, ListLoopAgreesWithThePairTestOnRoundedRectangles) {
  // The loop skips pairs without the full test; whatever it skips, it must decide as the pair test
  // on the rounded next rectangles does: halves, negative sizes, coordinates past the int32 limits
  // (where rounding saturates) and values that are not numbers included, then a sweep of rectangles
  // scattered around the mover.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<Rect> targets = {
      {12.5f, 0, 10, 10},       {11.5f, 0, 10, 10},
      {10.5f, 0, 10, 10},       {-8.5f, -8.5f, 10.5f, 10.5f},
      {20, 0, -9, 10},          {30, 30, -29, -29},
      {-1.0e7f, 0, 2.0e7f, 10}, {3.0e9f, 0, -2.9e9f, 10},
      {-3.0e9f, 0, 6.0e9f, 10}, {-2147483648.0f, 0, 3.0e9f, 10},
      {0, 0, 3.0e9f, 3.0e9f},   {nan, 0, 10, 10},
      {0, 0, nan, 10},          {inf, 0, 10, 10},
      {0, 0, 10, -inf},
  };
  std::mt19937 draw(7);
  std::uniform_int_distribution<int32_t> halfPixels(-60, 60);
  for (int32_t i = 0; i < 400; ++i) {
    targets.push_back({halfPixels(draw) / 2.0f, halfPixels(draw) / 2.0f, halfPixels(draw) / 4.0f,
                       halfPixels(draw) / 4.0f});
  }
  for (const Rect& r : targets) {
    SCOPED_TRACE(testing::Message() << r.x << ", " << r.y << ", " << r.w << ", " << r.h);
    const auto setUpPair = [&] {
      startWorld(3);
      setCollisionList({1, 2});
      mover(0.5f, -0.5f, 10, 10, 1, 1, 1.5f);
      target(2, r.x, r.y, r.w, r.h);
      headless::scriptRandom({0, 0});
    };
    setUpPair();
    checkCollisions(1);
    const float loopSpin = tile(2).worldFTileRotate;
    const int8_t loopH = tile(1).worldFTileMoveHAllowed;
    const int8_t loopV = tile(1).worldFTileMoveVAllowed;

    setUpPair();
    const WorldTile& a = tile(1);
    testContact(roundToInt(a.worldFTileMapX + a.worldFTileMoveH * a.worldFTileVELOH),
                roundToInt(a.worldFTileMapY + a.worldFTileMoveV * a.worldFTileVELOV),
                roundToInt(a.worldFTileWidth), roundToInt(a.worldFTileHeight), roundToInt(r.x),
                roundToInt(r.y), roundToInt(r.w), roundToInt(r.h), 1, 2);
    EXPECT_EQ(loopSpin, tile(2).worldFTileRotate);
    EXPECT_EQ(loopH, tile(1).worldFTileMoveHAllowed);
    EXPECT_EQ(loopV, tile(1).worldFTileMoveVAllowed);
  }
}

TEST_F(CollisionTest, BlockedMoverStillLooksAFullStepAhead) {
  WorldTile& a = mover(0, 0, 10, 10, 1, 0, 2);
  a.worldFTileMoveHAllowed = 0;
  target(2, 11, 0, 10, 10);
  headless::scriptRandom({0, 0});
  checkCollisions(1);
  EXPECT_EQ(contactsOf(2), 1);
}

TEST_F(CollisionTest, TwoContactsRunInListOrderWithTheMoverReadAfresh) {
  // The first contact's bounce reverses the mover (draw 5), so the second touched tile spins the
  // other way: the order of the spins shows the order of the list.
  for (const bool reversedList : {false, true}) {
    SCOPED_TRACE(reversedList);
    startWorld(4);
    setCollisionList(reversedList ? std::vector<int32_t>{3, 1, 2} : std::vector<int32_t>{1, 2, 3});
    mover(0, 0, 10, 10, 1, 0, 2);
    target(2, 11, 0, 10, 5);
    target(3, 11, 5, 10, 5);
    headless::scriptRandom({5, 0, 0, 0});
    checkCollisions(1);
    const int32_t first = reversedList ? 3 : 2;
    const int32_t second = reversedList ? 2 : 3;
    EXPECT_FLOAT_EQ(tile(first).worldFTileRotate, kSpinPerContact);
    EXPECT_FLOAT_EQ(tile(second).worldFTileRotate, -kSpinPerContact);
  }
}

TEST_F(CollisionTest, SkippedTouchedTiles) {
  struct Case {
    const char* name;
    int8_t active;
    int8_t collision;
  };
  const Case cases[] = {
      {"flicker-hidden", kTileFlickerHidden, 1},
      {"inactive", 0, 1},
      {"collision cleared", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWorld(3);
    setCollisionList({1, 2});
    mover(0, 0, 10, 10, 1, 0, 2);
    WorldTile& b = target(2, 5, 0, 10, 10);
    b.worldFTileIsActive = c.active;
    b.worldFTileCollision = c.collision;
    checkCollisions(1);
    EXPECT_EQ(contactsOf(2), 0);
    EXPECT_EQ(tile(1).worldFTileMoveHAllowed, 1);
  }
}

TEST_F(CollisionTest, MoverNeverTouchesItself) {
  WorldTile& a = mover(0, 0, 10, 10, 1, 0, 2);
  a.worldFTileTouchRotate = 1;
  setCollisionList({1});
  checkCollisions(1);
  EXPECT_EQ(contactsOf(1), 0);
}

TEST_F(CollisionTest, TileWithoutSpeedIsNeverTheMovingParty) {
  WorldTile& a = mover(0, 0, 10, 10, 1, 1, 2);
  a.worldFTileVELO = 0.0f;
  a.worldFTileTouchRotate = 1;
  WorldTile& b = target(2, 5, 0, 10, 10);
  setMoving(b, 0, 0, 0);
  runPasses();
  EXPECT_EQ(contactsOf(2), 0);
  EXPECT_EQ(tile(1).worldFTileMoveHAllowed, 1);
  // With a speed the same tile looks for contacts in its pass.
  a.worldFTileVELO = 2.0f;
  headless::scriptRandom({0, 0});
  runPasses();
  EXPECT_EQ(contactsOf(2, 1.0f, 1.0f), 1);
}

}  // namespace
}  // namespace objects_test
