// The road of a shot, frame by frame, and the hit, kill and media release steps.
//
// The player fires, bullets hurt an enemy until it dies, the score grows and the kill sound plays;
// then the hit and kill steps on their own and the release of a tile's media.
#include <algorithm>
#include <cstdlib>

#include "tests/unit/world/rules_fixture.h"
#include "world/ACTIONS.h"

namespace rules_test {
namespace {

using headless::LogKind;
using headless::SoundAction;

constexpr float kTargetX = 300.0f;
constexpr float kTargetY = 100.0f;

class ShotTest : public RulesFixture {
 protected:
  // Level 0: the player at (100, 100) facing right, a dormant bullet of power 4, the target of
  // kind `target` straight ahead, one dormant burned zombie and one dormant spark.
  void loadShootingRange(const std::string& target, const Pairs& targetPairs) {
    defineKind("HERO", {{"worldFTileIsActive", "1"},
                        {"worldFTilePlayerID", "1"},
                        {"worldFTileUseKeyboard", "1"},
                        {"worldFTileCollision", "1"},
                        {"worldFTileVELO", "2"},
                        {"useWeapon", "DEFAULTBULLET"}});
    // Dormant kinds carry no worldFTileIsActive key: a spawn's reload would make them dormant
    // again.
    defineKind("DEFAULTBULLET",
               {{"worldFTileCollision", "1"}, {"worldFTileVELO", "8"}, {"weaponPower", "4"}});
    Pairs pairs = {{"worldFTileIsActive", "1"}, {"worldFTileCollision", "1"}};
    pairs.insert(pairs.end(), targetPairs.begin(), targetPairs.end());
    defineKind(target, pairs);
    defineKind("BURNEDZOMBIE", {});
    defineKind("FUNKE", {});
    loadKillSound();
    loadLevel(0, {{"HERO", 100, 100, 32, 32},
                  {"DEFAULTBULLET", 0, 700, 8, 8},
                  {target, kTargetX, kTargetY, 32, 32},
                  {"BURNEDZOMBIE", 900, 700, 32, 32},
                  {"FUNKE", 900, 600, 8, 8}});
    ASSERT_EQ(engine.tileCount, 4);
    hero_ = tileOfKind("HERO");
    bullet_ = tileOfKind("DEFAULTBULLET");
    target_ = tileOfKind(target);
    burned_ = tileOfKind("BURNEDZOMBIE");
    spark_ = tileOfKind("FUNKE");
    ASSERT_EQ(engine.playerTileIndex, hero_);
    tile(hero_).worldFTileActualDirection = kDirectionRight;
    // The first frame finds every tile on screen and streams its graphics in.
    frames(1);
    headless::clearLog();
  }

  // Space for one pass, then passes until the bullet has been fired and has vanished again.
  void fireOnce() {
    headless::setKeyDown(platform::kKeySpace, true);
    pass();
    headless::setKeyDown(platform::kKeySpace, false);
    ASSERT_TRUE(passUntil([&] { return tile(bullet_).worldFTileIsActive != 0; }));
    ASSERT_TRUE(passUntil([&] { return tile(bullet_).worldFTileIsActive == 0; }));
  }

  // An active zombie with `hp` hit points, and an active spark of power 1 flying right, with the
  // further keys `sparkPairs`.
  void defineZombieAndSpark(const std::string& hp, const Pairs& sparkPairs) const {
    defineKind("DEFAULTZOMBIE",
               {{"worldFTileIsActive", "1"}, {"worldFTileCollision", "1"}, {"hp", hp}});
    Pairs spark = {{"worldFTileIsActive", "1"},
                   {"worldFTileCollision", "1"},
                   {"worldFTileVELO", "2"},
                   {"worldFTileMoveH", "1"},
                   {"weaponPower", "1"}};
    spark.insert(spark.end(), sparkPairs.begin(), sparkPairs.end());
    defineKind("FUNKE", spark);
  }

  static int32_t killSoundsPlayed() {
    const auto sounds = headless::logOf(LogKind::kSound);
    return static_cast<int32_t>(std::count_if(sounds.begin(), sounds.end(), [](const auto& e) {
      return e.soundAction == SoundAction::kPlay && e.handle == kPlingSound;
    }));
  }

  int32_t hero_ = -1, bullet_ = -1, target_ = -1, burned_ = -1, spark_ = -1;
};

TEST_F(ShotTest, ZombieDiesOnThirdHitIntoBurnedZombie) {
  loadShootingRange("DEFAULTZOMBIE", {{"hp", "10"}});
  fireOnce();
  EXPECT_EQ(tile(target_).hp, 6);
  EXPECT_EQ(tile(target_).worldFTileIsActive, 1);
  EXPECT_EQ(tile(target_).useWeapon, "FUNKE");
  // The hit zombie emits the free spark from where it stands.
  frames(1);
  EXPECT_EQ(tile(spark_).worldFTileIsActive, 1);
  EXPECT_EQ(tile(spark_).worldFTileMapX, kTargetX);
  EXPECT_EQ(tile(bullet_).worldFTileWidth, tile(bullet_).worldFTileBaseWidth);

  fireOnce();
  EXPECT_EQ(tile(target_).hp, 2);
  EXPECT_EQ(tile(hero_).worldFTileScore, 0);
  EXPECT_EQ(killSoundsPlayed(), 0);
  EXPECT_EQ(tile(burned_).worldFTileIsActive, 0);
  const int32_t zombieQuad = tile(target_).worldFTileQuadSprite;
  ASSERT_TRUE(platform::quadValid(zombieQuad));

  fireOnce();
  EXPECT_EQ(tile(target_).hp, -2);
  EXPECT_EQ(tile(target_).worldFTileIsActive, 0);
  EXPECT_EQ(tile(hero_).worldFTileScore, 10);
  EXPECT_EQ(killSoundsPlayed(), 1);
  EXPECT_EQ(tile(burned_).worldFTileIsActive, 1);
  EXPECT_EQ(tile(burned_).worldFTileMapX, kTargetX);
  EXPECT_EQ(tile(burned_).worldFTileMapY, kTargetY);
  EXPECT_FALSE(platform::quadValid(zombieQuad));
  EXPECT_EQ(tile(target_).worldFTileQuadSprite, zombieQuad);
}

TEST_F(ShotTest, ZombieWithoutHitPointsNeverDies) {
  loadShootingRange("DEFAULTZOMBIE", {});
  for (int32_t shot = 0; shot < 4; ++shot) fireOnce();
  EXPECT_EQ(tile(target_).hp, 0);
  EXPECT_EQ(tile(target_).worldFTileIsActive, 1);
  EXPECT_EQ(tile(hero_).worldFTileScore, 0);
  EXPECT_EQ(tile(burned_).worldFTileIsActive, 0);
  EXPECT_EQ(killSoundsPlayed(), 0);
}

TEST_F(ShotTest, KilledLichSpawnsNothingAndKeepsItsGraphics) {
  loadShootingRange("LICH", {{"hp", "4"}});
  const int32_t lichQuad = tile(target_).worldFTileQuadSprite;
  ASSERT_TRUE(platform::quadValid(lichQuad));
  fireOnce();
  EXPECT_EQ(tile(target_).worldFTileIsActive, 0);
  EXPECT_EQ(tile(hero_).worldFTileScore, 4);
  EXPECT_EQ(killSoundsPlayed(), 1);
  EXPECT_EQ(tile(burned_).worldFTileIsActive, 0);
  EXPECT_TRUE(platform::quadValid(lichQuad));
}

TEST_F(ShotTest, SparkKilledZombieLeavesOneBurnedZombieOnly) {
  defineZombieAndSpark("1", {});
  defineKind("BURNEDZOMBIE", {});
  loadLevel(0, {{"FUNKE", 250, 110, 8, 8},
                {"DEFAULTZOMBIE", kTargetX, kTargetY, 32, 32},
                {"BURNEDZOMBIE", 900, 700, 32, 32},
                {"BURNEDZOMBIE", 900, 650, 32, 32}});
  ASSERT_TRUE(passUntil([] { return tile(1).worldFTileIsActive == 0; }));
  frames(10);
  EXPECT_EQ(tile(2).worldFTileIsActive, 1);
  EXPECT_EQ(tile(2).worldFTileMapX, kTargetX);
  EXPECT_EQ(tile(3).worldFTileIsActive, 0);
  EXPECT_EQ(tile(3).worldFTileMapY, 650.0f);
}

// A killed enemy is left without a weapon, whether its first bullet killed it or earlier hits had
// set it emitting sparks: its dormant corpse must not draw the map's free spark to itself.
struct KillCase {
  const char* kind;
  const char* hp;
  int32_t shots;  // bullets of power 4 until it dies
};

class KilledEnemyTest : public ShotTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledEnemyTest, DeadEnemyEmitsNoSparks) {
  const KillCase& c = GetParam();
  loadShootingRange(c.kind, {{"hp", c.hp}});
  for (int32_t shot = 1; shot < c.shots; ++shot) {
    fireOnce();
    ASSERT_EQ(tile(target_).worldFTileIsActive, 1);
  }
  fireOnce();
  EXPECT_EQ(tile(target_).worldFTileIsActive, 0);
  EXPECT_EQ(tile(target_).useWeapon, "");
  EXPECT_EQ(tile(hero_).worldFTileScore, std::atoi(c.hp));
  // The spark an earlier hit drew out burns out and lies dormant again, far away.
  tile(spark_).worldFTileIsActive = 0;
  tile(spark_).worldFTileMapX = 900.0f;
  frames(5);
  EXPECT_EQ(tile(spark_).worldFTileIsActive, 0);
  EXPECT_EQ(tile(spark_).worldFTileMapX, 900.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Enemies, KilledEnemyTest,
    ::testing::Values(KillCase{"DEFAULTZOMBIE", "4", 1}, KillCase{"LICH", "4", 1},
                      KillCase{"LICHMINI", "4", 1}, KillCase{"DEFAULTZOMBIE", "12", 3},
                      KillCase{"LICH", "12", 3}, KillCase{"LICHMINI", "12", 3}),
    [](const ::testing::TestParamInfo<KillCase>& info) {
      return std::string(info.param.kind) + "_" + std::to_string(info.param.shots) + "_shots";
    });

TEST_F(ShotTest, BurntOutSparkFliesThroughAZombieUnharmed) {
  defineZombieAndSpark("5", {{"worldFTileLifeTime", "1"}, {"worldFTileTimerMS", "100"}});
  loadLevel(0, {{"FUNKE", 200, 110, 8, 8}, {"DEFAULTZOMBIE", kTargetX, kTargetY, 32, 32}});
  // Its one life step runs out in the first frame, long before it reaches the zombie.
  headless::advanceTicks(1000);
  frames(1);
  ASSERT_EQ(tile(0).worldFTileIsActive, 0);
  ASSERT_TRUE(passUntil([] { return tile(0).worldFTileMapX > kTargetX + 32.0f; }));
  EXPECT_EQ(tile(1).hp, 5);
  EXPECT_EQ(tile(1).worldFTileIsActive, 1);
}

// ---- The hit and kill steps, on tiles placed by hand ----

class HitTest : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    clearTiles(4);
  }
};

TEST_F(HitTest, ScoreGoesToThePlayersTileWhoeverStrikes) {
  WorldTile& zombie = placeBlocked(0, "DEFAULTZOMBIE");
  zombie.hp = 3;
  zombie.hpMax = 7;
  placeBlocked(1, "FUNKE").weaponPower = 5;
  placeBlocked(2, "HERO").worldFTilePlayerID = 1;
  tile(2).worldFTileScore = 100;
  engine.playerTileIndex = 2;
  sparkTouches(1, 0);
  EXPECT_TRUE(movesFreely(1));
  EXPECT_EQ(tile(0).worldFTileIsActive, 0);
  EXPECT_EQ(tile(2).worldFTileScore, 107);
  EXPECT_EQ(tile(1).worldFTileScore, 0);
  // No kill sound is loaded: nothing is played.
  EXPECT_TRUE(headless::logOf(LogKind::kSound).empty());
}

TEST_F(HitTest, OnlyZombiesTakeSparkDamage) {
  placeBlocked(0, "LICH").hp = 3;
  placeBlocked(1, "FUNKE").weaponPower = 5;
  sparkTouches(1, 0);
  EXPECT_EQ(tile(0).hp, 3);
  EXPECT_TRUE(movesFreely(1));
}

TEST_F(HitTest, OnlyAnActiveSparkHurts) {
  struct Case {
    int8_t sparkActivity;
    int32_t hpAfter;
  };
  // A tile hidden by flicker for this frame is active all the same.
  const Case cases[] = {{kTileInactive, 3}, {kTileActive, -2}, {kTileFlickerHidden, -2}};
  for (const Case& c : cases) {
    clearTiles(4);
    placeBlocked(0, "DEFAULTZOMBIE").hp = 3;
    WorldTile& spark = placeBlocked(1, "FUNKE");
    spark.weaponPower = 5;
    spark.worldFTileIsActive = c.sparkActivity;
    sparkTouches(1, 0);
    EXPECT_TRUE(movesFreely(1)) << int{c.sparkActivity};
    EXPECT_EQ(tile(0).hp, c.hpAfter) << int{c.sparkActivity};
    EXPECT_EQ(tile(0).worldFTileIsActive, c.hpAfter < 1 ? 0 : 1) << int{c.sparkActivity};
  }
}

TEST_F(HitTest, HitPointsWrapInsteadOfOverflowing) {
  WorldTile& zombie = placeBlocked(0, "DEFAULTZOMBIE");
  zombie.hp = 1;
  placeBlocked(1, "FUNKE").weaponPower = INT32_MIN;
  hitTile(1, 0);
  // 1 - INT32_MIN wraps to a negative count: the zombie dies.
  EXPECT_EQ(tile(0).worldFTileIsActive, 0);
}

TEST_F(HitTest, ReleasedMediaLeavesStaleNumbers) {
  platform::startSoundLayer();
  writeFrames("ZANIM");
  WorldTile& zombie = placeBlocked(0, "DEFAULTZOMBIE");
  zombie.animContainer = "ZANIM";
  zombie.worldFTileAnimFrames = 1;
  zombie.worldFTileWidth = 8.0f;
  zombie.worldFTileHeight = 8.0f;
  loadFrameSets(0);
  writeWav("snd/growl.wav");
  tile(0).worldFTileSoundID = platform::loadSound(path("snd/growl.wav"));
  tile(0).worldFTileSoundReady = 1;
  tile(0).worldFTileQuadSprite = platform::createQuad(platform::grabSprite(0, 0, 8, 8));
  std::vector<int32_t> handles = {tile(0).worldFTileSoundID, tile(0).worldFTileQuadSprite};
  for (int32_t set = 0; set < kFrameSetCount; ++set) {
    const FrameSetView view = frameSetView(tile(0), static_cast<FrameSetId>(set));
    ASSERT_TRUE(platform::quadValid(view.quads[1]));
    ASSERT_TRUE(platform::spriteValid(view.sprites[1]));
    handles.push_back(view.quads[1]);
    handles.push_back(view.sprites[1]);
  }
  releaseTileMedia(0);
  EXPECT_FALSE(platform::soundValid(tile(0).worldFTileSoundID));
  EXPECT_EQ(tile(0).worldFTileSoundReady, 0);
  EXPECT_FALSE(platform::quadValid(tile(0).worldFTileQuadSprite));
  std::vector<int32_t> after = {tile(0).worldFTileSoundID, tile(0).worldFTileQuadSprite};
  for (int32_t set = 0; set < kFrameSetCount; ++set) {
    const FrameSetView view = frameSetView(tile(0), static_cast<FrameSetId>(set));
    EXPECT_FALSE(platform::quadValid(view.quads[1]));
    EXPECT_FALSE(platform::spriteValid(view.sprites[1]));
    after.push_back(view.quads[1]);
    after.push_back(view.sprites[1]);
  }
  EXPECT_EQ(after, handles);
  const auto sounds = headless::logOf(LogKind::kSound);
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[sounds.size() - 2].soundAction, SoundAction::kStop);
  EXPECT_EQ(sounds.back().soundAction, SoundAction::kFree);
}

}  // namespace
}  // namespace rules_test
