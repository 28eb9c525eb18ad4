// Spawning and life time.
//
// Dormant tiles activated one per frame, the placement chance, bullets by the spawner's facing,
// leaves and their emitter, reloads, life-time steps and leaving the screen.
#include "objects_fixture.h"

namespace objects_test {
namespace {

// Checks how dormant tiles are brought into play as weapons, bullets, leaves or remains, and how
// they leave it again. A spawner holds a weapon name; spawning looks for a free tile of that kind,
// activates it, reloads its definition file and places it at the spawner. The definition must be
// written and the dormant tiles laid out before the spawn, and scripted draws decide chance
// placements. The later tests drive the life-time and off-screen steps, whose deactivation makes a
// tile free for the next spawn.
class SpawningTest : public ObjectsTest {
 protected:
  // The base builds the world first, then the content paths are switched to the game folder. The
  // switch is remembered, so a later startWorld call applies it again.
  void SetUp() override {
    ObjectsTest::SetUp();
    useDefinitionFolder();
  }

  // A dormant tile of `kind` at (x, y) whose definition file is `kind`.dll.
  static WorldTile& dormant(int32_t n, const std::string& kind, float x, float y) {
    // The current size of 4 x 4 differs from the spawn size of 6 x 7 set below, so a tile's size
    // afterwards tells whether it was really placed. place() sets both sizes to the same value, so
    // the spawn size has to be changed after it.
    WorldTile& t = place(n, kind, x, y, 4.0f, 4.0f);
    t.worldFTileName = kind;
    t.worldFTileIsActive = 0;
    t.worldFTileSpawnWidth = 6.0f;
    t.worldFTileSpawnHeight = 7.0f;
    return t;
  }

  static WorldTile& spawner(int32_t n, const std::string& weapon, float x, float y) {
    // The 32 x 48 size gives the edge positions expected of bullets, such as 100 + 32 = 132 on the
    // right.
    WorldTile& s = place(n, "EMITTER", x, y, 32.0f, 48.0f);
    setTileWeapon(s, weapon);
    return s;
  }
};

// The spawner takes the lowest free index in each frame: tile 2, then 3, then 4. Tile 1 is passed
// over because a flicker-hidden tile is still in play.
TEST_F(SpawningTest, OneDormantTileActivatedPerFrameUntilNoneIsFree) {
  startWorld(5);
  writeDefinition("FUNKE", {{"weaponPower", "3"}});
  spawner(0, "FUNKE", 50.0f, 60.0f);
  dormant(1, "FUNKE", 500.0f, 500.0f).worldFTileIsActive = kTileFlickerHidden;  // not free
  dormant(2, "FUNKE", 500.0f, 500.0f);
  dormant(3, "FUNKE", 500.0f, 500.0f);
  dormant(4, "FUNKE", 500.0f, 500.0f);
  for (int32_t frame = 0; frame < 3; ++frame) {
    runPasses();
    for (int32_t n = 2; n <= 4; ++n) {
      SCOPED_TRACE(::testing::Message() << "frame " << frame << " tile " << n);
      // In frame 0 this holds for tile 2 alone, in frame 1 for tiles 2 and 3, and in frame 2 for
      // all three.
      const bool spawned = n - 2 <= frame;
      EXPECT_EQ(tile(n).worldFTileIsActive, spawned ? 1 : 0);
      EXPECT_EQ(tile(n).weaponPower, spawned ? 3 : 0);
      EXPECT_FLOAT_EQ(tile(n).worldFTileMapX, spawned ? 50.0f : 500.0f);
      EXPECT_FLOAT_EQ(tile(n).worldFTileWidth, spawned ? 6.0f : 4.0f);
    }
  }
  // None free: nothing changes until one leaves play.
  tile(3).worldFTileMapX = 123.0f;
  // The 123 set above is a marker: with no free tile, the spawner must not move one that is
  // already in play.
  runPasses();
  EXPECT_FLOAT_EQ(tile(3).worldFTileMapX, 123.0f);
  tile(3).worldFTileIsActive = 0;
  runPasses();
  EXPECT_EQ(tile(3).worldFTileIsActive, 1);
  EXPECT_FLOAT_EQ(tile(3).worldFTileMapX, 50.0f);
}

// At a rate of 3, the draw of 2 fails and the draw of 0 succeeds. A failed draw still uses up a
// free tile, since it becomes active without being moved or reloaded, and so the second call goes
// on to tile 2.
TEST_F(SpawningTest, FailedPlacementDrawActivatesTheTileWhereItLay) {
  startWorld(3);
  writeDefinition("FLAMME", {{"weaponPower", "8"}});
  spawner(0, "FLAMME", 50.0f, 60.0f).worldFTileRandomActivateWeapon = 3;
  dormant(1, "FLAMME", 300.0f, 200.0f);
  dormant(2, "FLAMME", 300.0f, 200.0f);
  headless::scriptRandom({2, 0});
  spawnWeapon(0, 50.0f, 60.0f);
  spawnWeapon(0, 50.0f, 60.0f);
  EXPECT_EQ(tile(1).worldFTileIsActive, 1);
  EXPECT_FLOAT_EQ(tile(1).worldFTileMapX, 300.0f);
  EXPECT_EQ(tile(1).weaponPower, 0);  // not reloaded
  EXPECT_EQ(tile(2).worldFTileIsActive, 1);
  EXPECT_FLOAT_EQ(tile(2).worldFTileMapX, 50.0f);
  EXPECT_FLOAT_EQ(tile(2).worldFTileMapY, 60.0f);
  EXPECT_EQ(tile(2).weaponPower, 8);
}

// Right and down start at the player's far edge, x 100 + 32 = 132 and y 50 + 48 = 98. Up and left
// start at the player's own corner. Without a facing the bullet is activated and reloaded, but it
// is neither placed nor resized.
TEST_F(SpawningTest, PlayerBulletStartsAtTheEdgeItFaces) {
  struct Case {
    int32_t direction;
    float x, y, moveH, moveV;
    float w, h;  // the bullet's size afterwards
  };
  const Case cases[] = {
      {kDirectionRight, 132.0f, 50.0f, 1.0f, 0.0f, 6.0f, 7.0f},
      {kDirectionDown, 100.0f, 98.0f, 0.0f, 1.0f, 6.0f, 7.0f},
      {kDirectionUp, 100.0f, 50.0f, 0.0f, -1.0f, 6.0f, 7.0f},
      {kDirectionLeft, 100.0f, 50.0f, -1.0f, 0.0f, 6.0f, 7.0f},
      {kDirectionDefault, 400.0f, 300.0f, 0.0f, 0.0f, 4.0f, 4.0f},  // stays where it lay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    startWorld(2);
    useDefinitionFolder();
    writeDefinition("DEFAULTBULLET", {{"weaponPower", "4"}});
    WorldTile& p = spawner(0, "DEFAULTBULLET", 100.0f, 50.0f);
    p.worldFTilePlayerID = 1;
    p.worldFTileActualDirection = c.direction;
    // A player, unlike a plain emitter, needs this state to spawn anything.
    p.worldFTileFireState = kFireStateFire;
    dormant(1, "DEFAULTBULLET", 400.0f, 300.0f);
    spawnWeapon(0, p.worldFTileMapX, p.worldFTileMapY);
    const WorldTile& b = tile(1);
    EXPECT_EQ(b.worldFTileIsActive, 1);
    EXPECT_EQ(b.weaponPower, 4);
    EXPECT_FLOAT_EQ(b.worldFTileMapX, c.x);
    EXPECT_FLOAT_EQ(b.worldFTileMapY, c.y);
    EXPECT_EQ(b.worldFTileMoveH, c.moveH);
    EXPECT_EQ(b.worldFTileMoveV, c.moveV);
    EXPECT_FLOAT_EQ(b.worldFTileWidth, c.w);
    EXPECT_FLOAT_EQ(b.worldFTileHeight, c.h);
  }
}

TEST_F(SpawningTest, PlayerFiresOnlyWithFireStateTwo) {
  startWorld(2);
  WorldTile& p = spawner(0, "DEFAULTBULLET", 100.0f, 50.0f);
  p.worldFTilePlayerID = 1;
  dormant(1, "DEFAULTBULLET", 400.0f, 300.0f);
  // The braces give 5 the same type as the constants, which a loop over a braced list requires.
  // State 5 is what the joystick yields when button 5 is held together with the fire button.
  for (const int8_t state : {kFireStateNone, kFireStateJoystickIdle, int8_t{5}}) {
    p.worldFTileFireState = state;
    spawnWeapon(0, 100.0f, 50.0f);
    EXPECT_EQ(tile(1).worldFTileIsActive, 0);
  }
}

TEST_F(SpawningTest, LeafGetsRandomMotionAndItsEmitterStops) {
  startWorld(3);
  // The life time of 9 must lose to the leaf's own value of 1, while the horizontal direction must
  // survive, so the random motion is applied after the reload.
  writeDefinition("LAUBBLATT", {{"worldFTileMoveH", "-1"}, {"worldFTileLifeTime", "9"}});
  spawner(0, "LAUBBLATT", 70.0f, 80.0f).worldFTileRandomActivateWeapon = 1;
  dormant(1, "LAUBBLATT", 300.0f, 200.0f);
  dormant(2, "LAUBBLATT", 300.0f, 200.0f);
  // Placement fails, then succeeds: speeds 2, 3, 1; direction draw 3 (down); spin 37.
  headless::scriptRandom({1, 0, 2, 3, 1, 3, 37});
  spawnWeapon(0, 70.0f, 80.0f);
  // A failed placement leaves the emitter armed, so the next call can try again. The successful
  // one disarms it, as checked below.
  EXPECT_EQ(tile(0).useWeapon, "LAUBBLATT");
  spawnWeapon(0, 70.0f, 80.0f);
  const WorldTile& leaf = tile(2);
  EXPECT_FLOAT_EQ(leaf.worldFTileMapX, 70.0f);
  EXPECT_FLOAT_EQ(leaf.worldFTileMapY, 80.0f);
  EXPECT_EQ(leaf.worldFTileVELOH, 2.0f);
  EXPECT_EQ(leaf.worldFTileVELOV, 3.0f);
  EXPECT_EQ(leaf.worldFTileVELO, 1.0f);
  EXPECT_EQ(leaf.worldFTileMoveV, 1.0f);
  EXPECT_EQ(leaf.worldFTileMoveH, -1.0f);  // the axis not drawn keeps the definition's value
  // The drawn 37 is scaled to hundredths.
  EXPECT_FLOAT_EQ(leaf.worldFTileRotate, 0.37f);
  EXPECT_EQ(leaf.worldFTileLifeTime, 1);
  EXPECT_EQ(leaf.worldFTileTimerMS, 500);
  EXPECT_FLOAT_EQ(leaf.worldFTileWidth, 6.0f);
  EXPECT_TRUE(tile(0).useWeapon.empty());
  // The leaf of the failed draw stays where it lay.
  EXPECT_EQ(tile(1).worldFTileIsActive, 1);
  EXPECT_FLOAT_EQ(tile(1).worldFTileMapX, 300.0f);
}

// The leaf has one life step with a period of 500 ms, and the elapsed time must exceed the period.
// At 500 ms it still lives; the next tick tried, 510, ends it.
TEST_F(SpawningTest, PlacedLeafLivesHalfASecondFromItsPlacement) {
  // The definition has no timer key, so only the placement can start the leaf's clock.
  startWorld(2);
  writeDefinition("LAUBBLATT", {{"worldFTileIsActive", "1"}});
  spawner(0, "LAUBBLATT", 70.0f, 80.0f);
  dormant(1, "LAUBBLATT", 300.0f, 200.0f);
  // Far from zero on purpose: with a clock still starting at 0, 10000 ms would already have passed
  // and the leaf would die in the first step.
  constexpr int32_t kPlacedAt = 10000;
  headless::setTicks(kPlacedAt);
  spawnWeapon(0, 70.0f, 80.0f);
  ASSERT_EQ(tile(1).worldFTileIsActive, 1);
  int32_t diedAt = 0;
  for (int32_t now = kPlacedAt; now <= kPlacedAt + 2000 && diedAt == 0; now += 10) {
    headless::setTicks(now);
    stepLifeTime(1);
    if (tile(1).worldFTileIsActive == 0) diedAt = now;
  }
  EXPECT_EQ(diedAt, kPlacedAt + 510);
}

// There is just one dormant tile, so the second spawn can reach x 90 only if the first left that
// tile free. The first spawn still places it at x 50, although the reloaded definition makes it
// inactive.
TEST_F(SpawningTest, ReloadThatMakesTheTileDormantLeavesItFreeForTheNextSpawn) {
  const Pairs definitions[] = {{{"worldFTileHideOnStart", "1"}}, {{"worldFTileIsActive", "0"}}};
  for (const Pairs& definition : definitions) {
    SCOPED_TRACE(definition[0].first);
    startWorld(2);
    useDefinitionFolder();
    writeDefinition("FUNKE", definition);
    spawner(0, "FUNKE", 50.0f, 60.0f);
    dormant(1, "FUNKE", 300.0f, 200.0f);
    spawnWeapon(0, 50.0f, 60.0f);
    EXPECT_EQ(tile(1).worldFTileIsActive, 0);
    EXPECT_FLOAT_EQ(tile(1).worldFTileMapX, 50.0f);
    spawnWeapon(0, 90.0f, 60.0f);
    EXPECT_FLOAT_EQ(tile(1).worldFTileMapX, 90.0f);
  }
}

// The first step needs more than 1000 ms, giving 1010 on the 10 ms grid. Each later one needs more
// than 2000 ms since the last: 1010 + 2010 = 3020, then 5030. The life time falls from 3 to 0 and
// the third step ends the tile.
TEST_F(SpawningTest, LifeTimeStepsOnePeriodFirstThenEveryTwoPeriods) {
  WorldTile& t = place(0, "X", 10.0f, 10.0f, 8.0f, 8.0f);
  t.worldFTileLifeTime = 3;
  t.worldFTileTimerMS = 1000;
  t.worldFTileTimerStart = 0;
  t.worldFTileExpansionValueH = 1.0f;
  t.worldFTileBaseWidth = 8.0f;
  std::vector<int32_t> stepTicks;
  for (int32_t now = 0; now <= 6000 && t.worldFTileIsActive != 0; now += 10) {
    headless::setTicks(now);
    const int32_t life = t.worldFTileLifeTime;
    stepLifeTime(0);
    if (t.worldFTileLifeTime != life) stepTicks.push_back(now);
    // Growth runs after the life step and is skipped once the tile has died; otherwise it would
    // widen the tile again after the reset to its base width.
    if (t.worldFTileIsActive != 0) expandTile(0);
  }
  EXPECT_EQ(stepTicks, (std::vector<int32_t>{1010, 3020, 5030}));
  EXPECT_EQ(t.worldFTileIsActive, 0);
  EXPECT_EQ(t.worldFTileLifeTime, 0);
  EXPECT_FLOAT_EQ(t.worldFTileWidth, 8.0f);  // the grown tile died at its base size
}

TEST_F(SpawningTest, DyingInsectLeavesBurnedRemainsWhereItDied) {
  startWorld(2);
  // The file exists but has no keys, so the position of the remains comes from the spawn alone.
  writeDefinition("BURNKAKALAK", {});
  WorldTile& insect = place(0, "WANZE", 120.0f, 130.0f, 8.0f, 8.0f);
  insect.worldFTileLifeTime = 1;
  insect.worldFTileTimerMS = 100;
  dormant(1, "BURNKAKALAK", 400.0f, 400.0f);
  // One tick past the 100 ms period, so the single life step ends the insect. That same call also
  // spawns the remains; no object pass is involved.
  headless::setTicks(101);
  stepLifeTime(0);
  EXPECT_EQ(insect.worldFTileIsActive, 0);
  EXPECT_TRUE(insect.useWeapon.empty());
  EXPECT_EQ(tile(1).worldFTileIsActive, 1);
  EXPECT_FLOAT_EQ(tile(1).worldFTileMapX, 120.0f);
  EXPECT_FLOAT_EQ(tile(1).worldFTileMapY, 130.0f);
}

TEST_F(SpawningTest, BulletLeavingTheScreenIsDeactivatedInThePassAfter) {
  // Bullet A lay off screen while dormant: deactivated in its first pass after the shot. Bullet B
  // lay on screen: it flies until its on-screen test fails, and goes in the pass after that.
  for (const bool layOffScreen : {true, false}) {
    SCOPED_TRACE(layOffScreen);
    startWorld(2);
    useDefinitionFolder();
    writeDefinition("DEFAULTBULLET", {{"worldFTileKillOutOfScreen", "1"}});
    WorldTile& p = spawner(0, "DEFAULTBULLET", 700.0f, 50.0f);
    p.worldFTilePlayerID = 1;
    p.worldFTileActualDirection = kDirectionRight;
    p.worldFTileFireState = kFireStateFire;
    WorldTile& b = dormant(1, "DEFAULTBULLET", layOffScreen ? -100.0f : 100.0f, 100.0f);
    // The spawn does not refresh this flag. Bullet A is therefore removed for its old position,
    // even though it now stands at x 732 on the screen.
    b.worldFTileInView = layOffScreen ? 0 : 1;
    b.worldFTileVELO = b.worldFTileVELOH = 40.0f;
    spawnWeapon(0, p.worldFTileMapX, p.worldFTileMapY);  // at x 732, moving right
    setTileWeapon(p, "");
    int32_t passes = 0;
    // The limit of 10 keeps a bullet that is never removed from hanging the test.
    while (b.worldFTileIsActive != 0 && passes < 10) {
      // The removal check reads the flag left by the previous pass, before the on-screen test
      // updates it. That is why a bullet at 812, beyond the 800 edge, lasts one more pass.
      objectPass(1);
      ++passes;
    }
    // Off screen: gone in pass 1. On screen: 732 -> 772 -> 812 (off screen) -> gone in pass 3.
    EXPECT_EQ(passes, layOffScreen ? 1 : 3);
  }
}

TEST_F(SpawningTest, KillOutOfScreenCountsFlickerHiddenAsActive) {
  WorldTile& t = place(0, "X", -50.0f, 0.0f, 8.0f, 8.0f);
  t.worldFTileKillOutOfScreen = 1;
  t.worldFTileInView = 0;
  t.worldFTileIsActive = kTileFlickerHidden;
  killOutOfScreen(0);
  EXPECT_EQ(t.worldFTileIsActive, 0);
  t.worldFTileIsActive = 1;
  // The tile still lies at x -50, yet it survives: the step goes by the stored flag and does not
  // work out the position again.
  t.worldFTileInView = 1;
  killOutOfScreen(0);
  EXPECT_EQ(t.worldFTileIsActive, 1);
}

}  // namespace
}  // namespace objects_test
