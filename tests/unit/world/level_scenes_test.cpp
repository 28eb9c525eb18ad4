// Small levels run frame by frame through the game rules.
//
// ID cards and a security door, the stage exit, pushing, a walkway, a lich bouncing off a chair
// and an insect burning in flames, and once only.
#include "tests/unit/world/rules_fixture.h"
#include "world/ACTIONS.h"

namespace rules_test {
namespace {

class LevelSceneTest : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    defineKind("HERO", {{"worldFTileIsActive", "1"},
                        {"worldFTilePlayerID", "1"},
                        {"worldFTileUseKeyboard", "1"},
                        {"worldFTileCollision", "1"},
                        {"worldFTileVELO", "4"}});
    defineKind("BODEN", kSolid);
  }

  // Flames, an insect walking right at 4 pixels a frame and its remains, on a clock at 10 s.
  void defineInsectAndFlames() const {
    defineKind("FLAMME", kSolid);
    defineKind("BURNKAKALAK", {});
    defineKind("WANZE", {{"worldFTileIsActive", "1"},
                         {"worldFTileCollision", "1"},
                         {"worldFTileVELO", "4"},
                         {"worldFTileMoveH", "1"}});
    headless::setTicks(10000);
  }

  // An active kind that takes part in collisions.
  const Pairs kSolid = {{"worldFTileIsActive", "1"}, {"worldFTileCollision", "1"}};
};

TEST_F(LevelSceneTest, TwoCardsOpenOneDoorAndTheOpenDoorStopsNothing) {
  defineKind("IDCARD", kSolid);
  defineKind("SECUDOOR", {{"worldFTileIsActive", "1"},
                          {"worldFTileCollision", "1"},
                          {"worldFTileTransparency", "255"}});
  defineKind("DEFAULTBULLET", {{"worldFTileCollision", "1"}, {"worldFTileVELO", "8"}});
  // The floor comes first in the collision list: touching it lets the player walk on.
  loadLevel(0, {{"BODEN", 0, 0, 1024, 768},
                {"HERO", 100, 100, 32, 32},
                {"IDCARD", 150, 108, 16, 16},
                {"IDCARD", 190, 108, 16, 16},
                {"SECUDOOR", 240, 90, 16, 60},
                {"DEFAULTBULLET", 0, 700, 8, 8}});
  const int32_t hero = tileOfKind("HERO");
  const int32_t door = tileOfKind("SECUDOOR");
  const int32_t bullet = tileOfKind("DEFAULTBULLET");
  headless::setKeyDown(platform::kKeyRight, true);
  ASSERT_TRUE(passUntil([&] { return tile(door).worldFTileCollision == 0; }));
  EXPECT_EQ(tile(tileOfKind("IDCARD", 0)).worldFTileIsActive, 0);
  EXPECT_EQ(tile(tileOfKind("IDCARD", 1)).worldFTileIsActive, 0);
  EXPECT_EQ(engine.hudMessage, "\xD6");
  EXPECT_EQ(tile(door).worldFTileTransparency, 100.0f);
  const std::vector<std::string>& inventory = tile(hero).worldFTileInventory;
  EXPECT_EQ(std::count(inventory.begin(), inventory.end(), "IDCARD"), 1);
  // The player was held at the door in the frame that opened it.
  EXPECT_LE(tile(hero).worldFTileMapX + 32.0f, 240.0f);

  ASSERT_TRUE(passUntil([&] { return tile(hero).worldFTileMapX > 260.0f; }));
  headless::setKeyDown(platform::kKeyRight, false);
  pass();
  tile(hero).worldFTileActualDirection = kDirectionLeft;
  setTileWeapon(tile(hero), "DEFAULTBULLET");
  headless::setKeyDown(platform::kKeySpace, true);
  pass();
  headless::setKeyDown(platform::kKeySpace, false);
  ASSERT_TRUE(passUntil([&] { return tile(bullet).worldFTileIsActive == 1; }));
  // It starts on the far side of the door (which spans x 240..256).
  ASSERT_GE(tile(bullet).worldFTileMapX, 256.0f);
  ASSERT_TRUE(passUntil([&] {
    return tile(bullet).worldFTileMapX < 200.0f || tile(bullet).worldFTileIsActive == 0;
  }));
  EXPECT_EQ(tile(bullet).worldFTileIsActive, 1);
}

TEST_F(LevelSceneTest, StageExitRequestsTheNextLevel) {
  defineKind("EXITSTAGE", kSolid);
  struct Case {
    int32_t map, nextMapAfter;
  };
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 2}}) {
    loadLevel(c.map, {{"HERO", 100, 100, 32, 32}, {"EXITSTAGE", 150, 90, 20, 60}});
    headless::setKeyDown(platform::kKeyRight, true);
    frames(30);
    headless::setKeyDown(platform::kKeyRight, false);
    EXPECT_EQ(engine.nextMap, c.nextMapAfter) << c.map;
    EXPECT_EQ(engine.currentMap, c.map);
    EXPECT_LE(tile(0).worldFTileMapX + 32.0f, 150.0f) << c.map;
  }
}

TEST_F(LevelSceneTest, OnlyAHeavierPlayerPushesTheCrate) {
  struct Case {
    const char* heroWeight;
    bool pushed;
  };
  for (const Case c : {Case{"5", true}, Case{"3", false}}) {
    defineKind("HERO", {{"worldFTileIsActive", "1"},
                        {"worldFTilePlayerID", "1"},
                        {"worldFTileUseKeyboard", "1"},
                        {"worldFTileCollision", "1"},
                        {"worldFTileVELO", "4"},
                        {"worldFTileWeight", c.heroWeight}});
    defineKind("KISTE", {{"worldFTileIsActive", "1"},
                         {"worldFTileCollision", "1"},
                         {"worldFTileVELO", "1"},
                         {"worldFTileTouchMove", "1"},
                         {"worldFTileWeight", "3"}});
    // The crate's own pass comes first, so the frame of the push ends before it slows down.
    loadLevel(0, {{"KISTE", 100, 140, 32, 32}, {"HERO", 100, 100, 32, 32}});
    headless::setKeyDown(platform::kKeyDown, true);
    ASSERT_TRUE(passUntil([] { return tile(1).worldFTileMoveVAllowed == 0; }));
    headless::setKeyDown(platform::kKeyDown, false);
    EXPECT_EQ(tile(0).worldFTileMoveV, c.pushed ? 1.0f : 0.0f) << c.heroWeight;
    EXPECT_EQ(tile(0).worldFTileVELOV, c.pushed ? tile(1).worldFTileVELOV : 1.0f);
    frames(10);
    EXPECT_EQ(tile(0).worldFTileMapY > 140.0f, c.pushed) << c.heroWeight;
    EXPECT_EQ(tile(0).worldFTileMapX, 100.0f);
  }
}

TEST_F(LevelSceneTest, WalkwayCarriesLeftAndKeepsTheVerticalValue) {
  defineKind(
      "WALKLEFT",
      {{"worldFTileIsActive", "1"}, {"worldFTileCollision", "1"}, {"worldFTileTransport", "1"}});
  defineKind("BASKET", {{"worldFTileIsActive", "1"},
                        {"worldFTileCollision", "1"},
                        {"worldFTileVELO", "2"},
                        {"worldFTileMoveV", "1"},
                        {"worldFTileAILevel", "1"}});
  loadLevel(0, {{"WALKLEFT", 200, 200, 300, 100}, {"BASKET", 400, 220, 16, 16}});
  frames(1);
  for (int32_t frame = 1; frame <= 10; ++frame) {
    frames(1);
    EXPECT_EQ(tile(1).worldFTileMapX, 400.0f - 2.0f * static_cast<float>(frame));
    EXPECT_EQ(tile(1).worldFTileMapY, 220.0f);
  }
  EXPECT_EQ(tile(1).worldFTileMoveV, 1.0f);
  EXPECT_EQ(tile(1).worldFTileMoveVAllowed, 0);
}

TEST_F(LevelSceneTest, LichFacingUpWalksBackDownFromAChair) {
  defineKind("STUHL", kSolid);
  defineKind("LICH", {{"worldFTileIsActive", "1"},
                      {"worldFTileCollision", "1"},
                      {"worldFTileVELO", "2"},
                      {"worldFTileMoveV", "-1"}});
  loadLevel(0,
            {{"BODEN", 0, 0, 1024, 768}, {"LICH", 100, 200, 32, 32}, {"STUHL", 100, 150, 32, 32}});
  tile(1).worldFTileActualDirection = kDirectionUp;
  ASSERT_TRUE(passUntil([] { return tile(1).worldFTileMoveV > 0.0f; }));
  EXPECT_GE(tile(1).worldFTileMapY, 182.0f);
  const float turnedAt = tile(1).worldFTileMapY;
  frames(10);
  EXPECT_EQ(tile(1).worldFTileMapY, turnedAt + 20.0f);
  EXPECT_EQ(tile(1).worldFTileActualDirection, kDirectionUp);
}

TEST_F(LevelSceneTest, InsectInFlamesBurnsOnlyOnceItLeavesThem) {
  defineInsectAndFlames();
  loadLevel(0, {{"WANZE", 100, 100, 16, 16},
                {"FLAMME", 110, 90, 110, 40},
                {"BURNKAKALAK", 900, 700, 16, 16}});
  // 1.5 s per frame: without a fresh life time at every touch it would burn out within 8 frames.
  int32_t framesInFlames = 0;
  while (tile(0).worldFTileMapX + 4.0f < 220.0f && framesInFlames < kPassLimit) {
    headless::advanceTicks(1500);
    frames(1);
    ++framesInFlames;
    ASSERT_EQ(tile(0).worldFTileLifeTime, 5) << "frame " << framesInFlames;
    ASSERT_EQ(tile(0).worldFTileTimerMS, 1000);
    ASSERT_EQ(tile(0).worldFTileIsActive, 1);
  }
  EXPECT_GT(framesInFlames, 20);
  EXPECT_EQ(tile(0).useWeapon, "FUNKE");
  float xBefore = 0.0f;
  for (int32_t frame = 0; frame < kPassLimit && tile(0).worldFTileIsActive == 1; ++frame) {
    xBefore = tile(0).worldFTileMapX;
    headless::advanceTicks(1000);
    frames(1);
  }
  EXPECT_EQ(tile(0).worldFTileIsActive, 0);
  EXPECT_EQ(tile(2).worldFTileIsActive, 1);
  EXPECT_EQ(tile(2).worldFTileMapX, xBefore);
  EXPECT_EQ(tile(2).worldFTileMapY, 100.0f);
}

TEST_F(LevelSceneTest, BurntOutInsectWalksThroughTheNextFlameUnburnt) {
  defineInsectAndFlames();
  loadLevel(0, {{"WANZE", 100, 100, 16, 16},
                {"FLAMME", 110, 90, 40, 40},
                {"FLAMME", 400, 90, 40, 40},
                {"BURNKAKALAK", 900, 700, 16, 16},
                {"BURNKAKALAK", 900, 650, 16, 16}});
  // A second a frame: the insect burns out between the flames and walks on, dormant.
  for (int32_t frame = 0; frame < kPassLimit && tile(0).worldFTileMapX < 460.0f; ++frame) {
    headless::advanceTicks(1000);
    frames(1);
    if (tile(0).worldFTileMapX > 400.0f) {
      ASSERT_EQ(tile(0).worldFTileIsActive, 0);
    }
  }
  ASSERT_GE(tile(0).worldFTileMapX, 460.0f);
  EXPECT_EQ(tile(0).worldFTileLifeTime, 0);
  EXPECT_EQ(tile(0).useWeapon, "");
  EXPECT_EQ(tile(3).worldFTileIsActive, 1);
  EXPECT_LT(tile(3).worldFTileMapX, 400.0f);
  // One set of remains only: the second stays dormant where it lay.
  EXPECT_EQ(tile(4).worldFTileIsActive, 0);
  EXPECT_EQ(tile(4).worldFTileMapY, 650.0f);
}

}  // namespace
}  // namespace rules_test
