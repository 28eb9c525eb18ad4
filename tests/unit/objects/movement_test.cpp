// Movement and player control.
//
// Wandering, axis steps, push slowdown, return to start, following, keyboard and joystick reading
// and the movement restriction.
#include "objects_fixture.h"
#include "platform/common/input_state.h"
#include "platform/input.h"

namespace objects_test {
namespace {

// Checks how a tile's direction, speed and permission fields turn into a new position, and how
// targets and input devices set those directions. A test fills one tile's fields, calls a single
// engine step such as moveTile, followTarget or controlPlayer, and reads the same record back; the
// push and left-only tests run whole object passes instead, where input and movement meet. Random
// draws, ticks, keys and joystick state come from the headless platform and must be set before the
// step that reads them. Several loops start a fresh world for each case, so that nothing carries
// over.
class MovementTest : public ObjectsTest {};

// One call of moveTile under scripted draws. The position of the first zero in the draws picks the
// outcome: right, down, up, left, then standing still.
struct WanderCase {
  const char* name;
  int32_t randomMove;
  int8_t movesBoth;
  std::vector<int32_t> draws;
  bool moves;  // the tile steps from (100, 100) by (-2, +2); else it turns and stays
  float moveH, moveV;
  int32_t direction;
};

// A turn uses up the whole call: the tile gets its new direction but stays at (100, 100) until a
// later one. The rows with rate 0 or without both directions feed only zeros, so a wandering check
// that ran in spite of them would turn the tile right and fail the row.
TEST_F(MovementTest, RandomWanderingTurnsOnTheFirstZeroDrawOrMoves) {
  const std::vector<WanderCase> cases = {
      {"rate 0 never wanders", 0, 1, {0, 0, 0, 0, 0}, true, -1.0f, 1.0f, kDirectionUp},
      {"rate 1, every draw fails", 1, 1, {1, 1, 1, 1, 1}, true, -1.0f, 1.0f, kDirectionUp},
      {"try 1 turns right", 1, 1, {0}, false, 1.0f, 0.0f, kDirectionRight},
      {"try 2 turns down", 1, 1, {1, 0}, false, 0.0f, 1.0f, kDirectionDown},
      {"try 3 turns up", 1, 1, {1, 1, 0}, false, 0.0f, -1.0f, kDirectionUp},
      {"try 4 turns left", 1, 1, {1, 1, 1, 0}, false, -1.0f, 0.0f, kDirectionLeft},
      {"try 5 stands", 1, 1, {1, 1, 1, 1, 0}, false, 0.0f, 0.0f, kDirectionDefault},
      {"rate 10, try 3 turns up", 10, 1, {7, 10, 0}, false, 0.0f, -1.0f, kDirectionUp},
      {"rate 10 without both directions", 10, 0, {0, 0, 0, 0, 0}, true, -1.0f, 1.0f, kDirectionUp},
  };
  for (const WanderCase& c : cases) {
    SCOPED_TRACE(c.name);
    startWorld(1);
    WorldTile& t = place(0, "WANZE", 100.0f, 100.0f, 10.0f, 10.0f);
    setMoving(t, -1.0f, 1.0f, 2.0f);
    // The rows that move go left and down yet still expect this facing, because no animation timer
    // is set here. The tests below show the facing changing when the timer fires.
    t.worldFTileActualDirection = kDirectionUp;
    t.worldFTileRandomMove = c.randomMove;
    t.worldFTileMovesBoth = c.movesBoth;
    headless::scriptRandom(c.draws);
    moveTile(0);
    // A moving tile steps by direction times speed on each axis: 100 - 1 * 2 = 98 across and 100 +
    // 1 * 2 = 102 down.
    EXPECT_FLOAT_EQ(t.worldFTileMapX, c.moves ? 98.0f : 100.0f);
    EXPECT_FLOAT_EQ(t.worldFTileMapY, c.moves ? 102.0f : 100.0f);
    EXPECT_FLOAT_EQ(t.worldFTileMoveH, c.moveH);
    EXPECT_FLOAT_EQ(t.worldFTileMoveV, c.moveV);
    EXPECT_EQ(t.worldFTileActualDirection, c.direction);
  }
}

TEST_F(MovementTest, BlockedAxisStaysButItsAnimationAdvances) {
  WorldTile& t = place(0, "WANZE", 50.0f, 60.0f, 10.0f, 10.0f);
  setMoving(t, 1.0f, 0.0f, 3.0f);
  // Forbids the horizontal step while the direction still points right. Position and animation are
  // separate results of the same axis step, so a tile walking against a wall keeps walking on the
  // spot.
  t.worldFTileMoveHAllowed = 0;
  t.worldFTileActualDirection = kDirectionUp;
  t.animTimer = 100;
  t.worldFTileAnimCountR = 2;
  t.worldFTileAnimPosR = 1;
  // Frame sizes are read at the index reached after the advance. The position goes from 1 to 2,
  // which equals the frame count and is still a valid index, so the sizes belong in entry 2.
  tileFrameSets(t).worldFTileAnimWidthR[2] = 14;
  tileFrameSets(t).worldFTileAnimHeightR[2] = 12;
  headless::setTicks(500);
  moveTile(0);
  EXPECT_FLOAT_EQ(t.worldFTileMapX, 50.0f);
  EXPECT_EQ(t.worldFTileAnimPosR, 2);
  EXPECT_EQ(t.worldFTileActualDirection, kDirectionRight);
  EXPECT_FLOAT_EQ(t.worldFTileWidth, 14.0f);
  EXPECT_FLOAT_EQ(t.worldFTileBaseHeight, 12.0f);
}

TEST_F(MovementTest, PlayerStepsHorizontallyFirstOthersVerticallyFirst) {
  // With a firing timer only the first axis step animates: the second finds the timer just reset.
  for (const int32_t player : {0, 1}) {
    SCOPED_TRACE(player);
    startWorld(1);
    WorldTile& t = place(0, "X", 0.0f, 0.0f, 10.0f, 10.0f);
    setMoving(t, 1.0f, 1.0f, 1.0f);
    t.worldFTilePlayerID = player;
    // At tick 100 more than 10 ms have passed, so the first axis step fires the timer. The second
    // step runs at the same tick and sees no time elapsed.
    t.animTimer = 10;
    t.worldFTileAnimCountR = 1;
    t.worldFTileAnimCountD = 1;
    headless::setTicks(100);
    moveTile(0);
    // The axis step that animates also sets the facing, so the facing reveals which axis ran
    // first. Both axes still move by one pixel, as the next two checks confirm.
    EXPECT_EQ(t.worldFTileActualDirection, player ? kDirectionRight : kDirectionDown);
    EXPECT_FLOAT_EQ(t.worldFTileMapX, 1.0f);
    EXPECT_FLOAT_EQ(t.worldFTileMapY, 1.0f);
  }
}

// With worldFTileTouchMove set, the axis speed drops by 0.1 before each step. From 0.35 the tile
// moves 0.25, 0.15 and 0.05; the fourth frame would take the speed below zero, so it ends at 0 and
// the tile stays at 100.45.
TEST_F(MovementTest, PushedTileRunsOutOfSpeedOverThreeFrames) {
  startWorld(1);
  WorldTile& t = place(0, "KISTE", 100.0f, 100.0f, 10.0f, 10.0f);
  setMoving(t, 1.0f, 0.0f, 1.0f);
  t.worldFTileVELOH = 0.35f;
  t.worldFTileVELOV = 0.0f;
  t.worldFTileTouchMove = 1;
  const float expected[] = {100.25f, 100.40f, 100.45f, 100.45f};
  for (const float x : expected) {
    runPasses();
    EXPECT_NEAR(t.worldFTileMapX, x, 1e-4f);
  }
  // Running out clears the general speed as well as the axis speed, and the second push below
  // depends on that.
  EXPECT_EQ(t.worldFTileVELO, 0.0f);
  EXPECT_EQ(t.worldFTileVELOH, 0.0f);
  // A later push sets the axis speed again but not worldFTileVELO: the tile stays.
  t.worldFTileVELOH = 2.0f;
  runPasses();
  EXPECT_NEAR(t.worldFTileMapX, 100.45f, 1e-4f);
}

// The limit is inclusive: an offset of exactly 2.0 stops the axis, while 2.5 steers back by one
// unit against the offset. Each axis is decided alone, so the last row stops across and still
// moves up.
TEST_F(MovementTest, ReturnToStartStopsWithinTwoPixels) {
  struct Case {
    float offsetX, offsetY;
    float moveH, moveV;
  };
  const Case cases[] = {
      {1.5f, -1.5f, 0.0f, 0.0f},
      {2.5f, -2.5f, -1.0f, 1.0f},
      {-2.5f, 2.5f, 1.0f, -1.0f},
      {2.0f, 30.0f, 0.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsetX);
    WorldTile& t = place(0, "X", 40.0f + c.offsetX, 40.0f + c.offsetY, 10.0f, 10.0f);
    t.worldFTileStartX = 40.0f;
    t.worldFTileStartY = 40.0f;
    // The 7s are stale directions that match no expected result, so an axis that returnToStart
    // left untouched would show.
    t.worldFTileMoveH = 7.0f;
    t.worldFTileMoveV = 7.0f;
    returnToStart(0);
    EXPECT_EQ(t.worldFTileMoveH, c.moveH);
    EXPECT_EQ(t.worldFTileMoveV, c.moveV);
  }
}

// The target at (50, 150) lies left of and below the follower at (100, 100), so approaching means
// (-1, +1). A factor of -1 flips both signs, and an axis whose direction is 0 stays at 0.
TEST_F(MovementTest, FollowerSteersTowardOrAwayFromItsTargetOnMovingAxesOnly) {
  struct Case {
    int32_t factor;
    float moveH, moveV;  // before
    float wantH, wantV;
  };
  const Case cases[] = {
      {1, 1.0f, 1.0f, -1.0f, 1.0f},
      {-1, 1.0f, 1.0f, 1.0f, -1.0f},
      {1, 0.0f, -1.0f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    startWorld(3);
    WorldTile& f = place(1, "DEFAULTZOMBIE", 100.0f, 100.0f, 10.0f, 10.0f);
    f.worldFTileMoveH = c.moveH;
    f.worldFTileMoveV = c.moveV;
    f.worldFTileFollowObject = c.factor;
    f.worldFTileFollow = "HERO";
    place(2, "HERO", 50.0f, 150.0f, 10.0f, 10.0f);
    followTarget(f.worldFTileFollow, 1);
    EXPECT_EQ(f.worldFTileFollowObjectID, 2);
    EXPECT_EQ(f.worldFTileMoveH, c.wantH);
    EXPECT_EQ(f.worldFTileMoveV, c.wantV);
  }
}

TEST_F(MovementTest, ChosenTargetStaysButTileZeroIsSearchedAgain) {
  startWorld(4);
  WorldTile& f = place(1, "DEFAULTZOMBIE", 100.0f, 100.0f, 10.0f, 10.0f);
  f.worldFTileMoveH = 1.0f;
  f.worldFTileFollowObject = 1;
  f.worldFTileFollow = "HERO";
  place(0, "HERO", 50.0f, 0.0f, 10.0f, 10.0f);
  place(3, "HERO", 300.0f, 0.0f, 10.0f, 10.0f);
  // Both HERO tiles are active here and the search settles on the lower index. Index 0 also equals
  // the zero-filled initial value of the target field, so it cannot count as a target already
  // chosen.
  followTarget(f.worldFTileFollow, 1);
  EXPECT_EQ(f.worldFTileMoveH, -1.0f);
  EXPECT_EQ(f.worldFTileFollowObjectID, 0);
  // Tile 0 is not kept as the target: with it gone, the search finds tile 3.
  tile(0).worldFTileIsActive = 0;
  followTarget(f.worldFTileFollow, 1);
  EXPECT_EQ(f.worldFTileFollowObjectID, 3);
  EXPECT_EQ(f.worldFTileMoveH, 1.0f);
  // Tile 3 stays chosen after it leaves play and the screen.
  tile(3).worldFTileIsActive = 0;
  tile(3).worldFTileInView = 0;
  // Tile 0 is available again and would pull the follower left, as in the first call. The
  // unchanged direction of +1 therefore shows that no new search took place.
  tile(0).worldFTileIsActive = 1;
  followTarget(f.worldFTileFollow, 1);
  EXPECT_EQ(f.worldFTileFollowObjectID, 3);
  EXPECT_EQ(f.worldFTileMoveH, 1.0f);
}

// Opposite keys do not cancel out: right is applied after left and down after up, so the later one
// wins. A tile that is hidden by flickering gets no input, just like an inactive one.
TEST_F(MovementTest, KeyboardReadsArrowsInOrderAndOnlyForAnActiveTile) {
  struct Case {
    std::vector<int32_t> keys;
    int8_t active;
    float moveH, moveV;
    int8_t fire;
  };
  const Case cases[] = {
      {{platform::kKeyLeft, platform::kKeyRight}, 1, 1.0f, 0.0f, kFireStateNone},
      {{platform::kKeyUp, platform::kKeyDown}, 1, 0.0f, 1.0f, kFireStateNone},
      {{platform::kKeyLeft, platform::kKeyUp, platform::kKeySpace},
       1,
       -1.0f,
       -1.0f,
       kFireStateFire},
      {{platform::kKeyLeft, platform::kKeySpace}, 0, 0.0f, 0.0f, kFireStateNone},
      {{platform::kKeyLeft, platform::kKeySpace}, kTileFlickerHidden, 0.0f, 0.0f, kFireStateNone},
  };
  for (const Case& c : cases) {
    startWorld(1);
    WorldTile& p = place(0, "PLAYER", 100.0f, 100.0f, 10.0f, 10.0f);
    p.worldFTilePlayerID = 1;
    p.worldFTileIsActive = c.active;
    // Stale values that must be overwritten. In the two rows without input they have to become 0
    // and kFireStateNone, so the reading clears old input before it looks at whether the tile is
    // active.
    p.worldFTileMoveH = 5.0f;
    p.worldFTileFireState = 9;
    for (const int32_t key : c.keys) headless::setKeyDown(key, true);
    controlPlayer(0);
    EXPECT_EQ(engine.inputDevice, kInputKeyboard);
    EXPECT_EQ(p.worldFTileMoveH, c.moveH);
    EXPECT_EQ(p.worldFTileMoveV, c.moveV);
    EXPECT_EQ(p.worldFTileFireState, c.fire);
  }
}

// Modes 1 and 2 keep the horizontal or the vertical axis; 3, 4, 5 and 6 keep left, right, up or
// down alone; 0 and 7 restrict nothing. Fractions are rounded with halves going to the even
// number: 2.5 acts as 2 and lets up through, where 3 would stop both axes.
TEST_F(MovementTest, MovementRestrictionByRoundedPlayerMove) {
  struct Case {
    float mode;
    float inH, inV;
    float outH, outV;
  };
  const Case cases[] = {
      {0.0f, 1.0f, -1.0f, 1.0f, -1.0f}, {1.0f, 1.0f, -1.0f, 1.0f, 0.0f},
      {2.0f, 1.0f, -1.0f, 0.0f, -1.0f}, {2.5f, 1.0f, -1.0f, 0.0f, -1.0f},
      {3.0f, 1.0f, -1.0f, 0.0f, 0.0f},  {3.4f, -1.0f, 1.0f, -1.0f, 0.0f},
      {4.0f, -1.0f, 1.0f, 0.0f, 0.0f},  {4.0f, 1.0f, 1.0f, 1.0f, 0.0f},
      {5.0f, 1.0f, 1.0f, 0.0f, 0.0f},   {5.0f, 1.0f, -1.0f, 0.0f, -1.0f},
      {6.0f, 1.0f, -1.0f, 0.0f, 0.0f},  {6.0f, -1.0f, 1.0f, 0.0f, 1.0f},
      {7.0f, 1.0f, -1.0f, 1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " in " << c.inH << "," << c.inV);
    WorldTile& p = tile(0);
    p.worldFTilePlayerMOVE = c.mode;
    p.worldFTileMoveH = c.inH;
    p.worldFTileMoveV = c.inV;
    limitPlayerMove(0);
    EXPECT_EQ(p.worldFTileMoveH, c.outH);
    EXPECT_EQ(p.worldFTileMoveV, c.outV);
  }
}

TEST_F(MovementTest, LeftOnlyPlayerIgnoresRightAndUpKeys) {
  WorldTile& p = place(0, "PLAYER", 100.0f, 100.0f, 10.0f, 10.0f);
  p.worldFTilePlayerID = 1;
  p.worldFTilePlayerMOVE = 3.0f;
  p.worldFTileVELO = p.worldFTileVELOH = p.worldFTileVELOV = 2.0f;
  // Each pass takes the next entry: right, then up, then left. The first two are filtered out, and
  // the third moves the player from 100 to 98 at speed 2.
  headless::queueKeyboard({{platform::kKeyRight}, {platform::kKeyUp}, {platform::kKeyLeft}});
  const float expectedX[] = {100.0f, 100.0f, 98.0f};
  for (const float x : expectedX) {
    runPasses();
    EXPECT_FLOAT_EQ(p.worldFTileMapX, x);
    EXPECT_FLOAT_EQ(p.worldFTileMapY, 100.0f);
  }
}

TEST_F(MovementTest, JoystickWinsWhenPresentAndItsHighestButtonIsTheFireState) {
  struct Case {
    std::vector<int32_t> buttons;
    int8_t fire;
  };
  const Case cases[] = {{{}, kFireStateJoystickIdle}, {{2}, kFireStateFire}, {{2, 5}, 5}};
  for (const Case& c : cases) {
    startWorld(1);
    headless::setJoystickPresent(true);
    engine.joystickPresent = 1;
    WorldTile& p = place(0, "PLAYER", 100.0f, 100.0f, 10.0f, 10.0f);
    p.worldFTilePlayerID = 1;
    p.worldFTileUseKeyboard = 1;
    p.worldFTileUseJoyStick = 1;
    p.worldFTileIsActive = 0;  // the joystick is read whether or not the tile is active
    // The held right key contradicts the stick, which points left, so a direction of -1 can only
    // come from the joystick.
    headless::setKeyDown(platform::kKeyRight, true);
    platform::common::JoystickState state;
    state.x = -1;
    state.y = 1;
    // With buttons 2 and 5 down the fire state becomes 5, which is not the firing state, so an
    // extra higher button hides the fire button.
    for (const int32_t b : c.buttons) platform::common::setJoystickButtonDown(state, b, true);
    headless::setJoystick(state);
    controlPlayer(0);
    EXPECT_EQ(engine.inputDevice, kInputJoystick);
    EXPECT_EQ(p.worldFTileMoveH, -1.0f);
    EXPECT_EQ(p.worldFTileMoveV, 1.0f);
    EXPECT_EQ(p.worldFTileFireState, c.fire);
  }
}

TEST_F(MovementTest, WithoutAJoystickTheKeyboardSteersWhateverTheTileAllows) {
  headless::setJoystickPresent(false);
  engine.joystickPresent = 0;
  WorldTile& p = place(0, "PLAYER", 100.0f, 100.0f, 10.0f, 10.0f);
  p.worldFTilePlayerID = 1;
  // The tile permits the joystick alone, its keyboard flag staying 0, yet the down key still
  // steers it.
  p.worldFTileUseJoyStick = 1;
  headless::setKeyDown(platform::kKeyDown, true);
  controlPlayer(0);
  EXPECT_EQ(engine.inputDevice, kInputKeyboard);
  EXPECT_EQ(p.worldFTileMoveV, 1.0f);
}

}  // namespace
}  // namespace objects_test
