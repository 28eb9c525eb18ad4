// Contact dispatch: touch effects, the action of the moving tile's kind, the bounce.
//
// What the touched tile offers (pushes by facing or by movement, transport, touch transparency
// with the "LIGHTBLUE" exception, touch spin with its clamp), its order before the real actions,
// and the bounce of a moving tile of an unlisted kind.
#include "objects_fixture.h"

namespace objects_test {
namespace {

class DispatchTest : public ObjectsTest {
 protected:
  // Tile 1 moves (+1, +1) into tile 2, which offers touch transparency 60 and touch rotation.
  void SetUp() override {
    ObjectsTest::SetUp();
    WorldTile& a = place(1, "CRAWLER", 0.0f, 0.0f, 10.0f, 10.0f);
    setMoving(a, 1.0f, 1.0f, 2.0f);
    WorldTile& b = place(2, "BODEN", 5.0f, 5.0f, 10.0f, 10.0f);
    b.worldFTileTouchTransparency = 60;
    b.worldFTileTransparency = 255.0f;
    b.worldFTileTouchRotate = 1;
  }
};

TEST_F(DispatchTest, TouchTransparencyExceptForLightBlueAndStandingTiles) {
  struct Case {
    const char* kind;
    float speed;
    float alpha;
  };
  const Case cases[] = {{"CRAWLER", 2.0f, 60.0f},
                        {"LIGHTBLUE", 2.0f, 255.0f},
                        {"CRAWLER", 0.0f, 255.0f},
                        {"lightblue", 2.0f, 60.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.speed);
    setKind(1, c.kind);
    tile(1).worldFTileVELO = c.speed;
    tile(2).worldFTileTransparency = 255.0f;
    headless::scriptRandom({0, 0});
    dispatchContact(1, 2);
    EXPECT_FLOAT_EQ(tile(2).worldFTileTransparency, c.alpha);
  }
  // A tile touching itself keeps its alpha.
  tile(1).worldFTileTouchTransparency = 60;
  tile(1).worldFTileTransparency = 255.0f;
  setKind(1, "CRAWLER");
  dispatchContact(1, 1);
  EXPECT_FLOAT_EQ(tile(1).worldFTileTransparency, 255.0f);
}

TEST_F(DispatchTest, TouchSpinGainsPerContactUpToOne) {
  headless::scriptRandom(std::vector<int32_t>(40, 0));
  const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
  for (const float rotate : expected) {
    dispatchContact(1, 2);
    EXPECT_NEAR(tile(2).worldFTileRotate, rotate, 1e-6f);
  }
  // Moving left and up spins the other way, down to -1; a standing mover gives no spin.
  tile(1).worldFTileMoveH = -1.0f;
  tile(1).worldFTileMoveV = -1.0f;
  for (int32_t i = 0; i < 12; ++i) dispatchContact(1, 2);
  EXPECT_FLOAT_EQ(tile(2).worldFTileRotate, -1.0f);
  tile(1).worldFTileVELO = 0.0f;
  tile(1).worldFTileMoveH = 1.0f;
  dispatchContact(1, 2);
  EXPECT_FLOAT_EQ(tile(2).worldFTileRotate, -1.0f);
}

TEST_F(DispatchTest, UnlistedKindBouncesOnDrawsFiveAndOne) {
  struct Case {
    int32_t drawH, drawV;
    float moveH, moveV;
  };
  const Case cases[] = {
      {5, 1, -1.0f, -1.0f}, {5, 0, -1.0f, 1.0f}, {4, 1, 1.0f, -1.0f}, {1, 5, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.drawH << "," << c.drawV);
    tile(1).worldFTileMoveH = 1.0f;
    tile(1).worldFTileMoveV = 1.0f;
    tile(1).worldFTileMoveHAllowed = 0;
    headless::scriptRandom({c.drawH, c.drawV});
    dispatchContact(1, 2);
    EXPECT_EQ(tile(1).worldFTileMoveH, c.moveH);
    EXPECT_EQ(tile(1).worldFTileMoveV, c.moveV);
    EXPECT_EQ(tile(1).worldFTileMoveHAllowed, 0);  // the bounce leaves the flags alone
  }
}

TEST_F(DispatchTest, PlayerOrListedKindNeverBounces) {
  // Scripted draws that would reverse an unlisted kind stay untaken by these movers.
  const char* const kinds[] = {"DEFAULTZOMBIE", "LICHMINI", "FUNKE", "DEFAULTBULLET"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    setKind(1, kind);
    tile(1).worldFTileMoveH = 1.0f;
    headless::scriptRandom({5, 1});
    dispatchContact(1, 2);
    EXPECT_EQ(platform::randomInt(10), 5);
    EXPECT_EQ(platform::randomInt(10), 1);
  }
  setKind(1, "CRAWLER");
  tile(1).worldFTilePlayerID = 1;
  headless::scriptRandom({5, 1});
  dispatchContact(1, 2);
  EXPECT_EQ(platform::randomInt(10), 5);
}

// Tile 3 is a pushable barrel, lighter than any mover below; tile 1 is the mover, its permissions
// cleared as the collision step leaves them.
class DispatchActionsTest : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    WorldTile& barrel = place(3, "FASS", 5.0f, 5.0f, 10.0f, 10.0f);
    barrel.worldFTileTouchMove = 1;
    barrel.worldFTileWeight = 1;
  }

  static WorldTile& mover(const std::string& kind, float moveH, float moveV, int32_t facing) {
    WorldTile& a = place(1, kind, 0.0f, 0.0f, 10.0f, 10.0f);
    setMoving(a, moveH, moveV, 2.0f);
    a.worldFTileVELOV = 3.0f;
    a.worldFTileWeight = 5;
    a.worldFTileActualDirection = facing;
    a.worldFTileMoveHAllowed = 0;
    a.worldFTileMoveVAllowed = 0;
    return a;
  }
};

TEST_F(DispatchActionsTest, OtherTilesPushAlongTheAxisTheyFace) {
  // A zombie moving on both axes pushes only along its facing; standing (31) it pushes nothing.
  // The zombie's own action runs after the push: it passes a barrel.
  struct Case {
    int32_t facing;
    float barrelMoveH, barrelVeloH, barrelMoveV, barrelVeloV;
  };
  const Case cases[] = {{kDirectionRight, 1, 2, 0, 0},
                        {kDirectionLeft, 1, 2, 0, 0},
                        {kDirectionUp, 0, 0, -1, 3},
                        {kDirectionDown, 0, 0, -1, 3},
                        {kDirectionDefault, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    SetUp();
    mover("DEFAULTZOMBIE", 1.0f, -1.0f, c.facing);
    dispatchContact(1, 3);
    EXPECT_EQ(tile(3).worldFTileMoveH, c.barrelMoveH);
    EXPECT_EQ(tile(3).worldFTileVELOH, c.barrelVeloH);
    EXPECT_EQ(tile(3).worldFTileMoveV, c.barrelMoveV);
    EXPECT_EQ(tile(3).worldFTileVELOV, c.barrelVeloV);
    EXPECT_EQ(tile(1).worldFTileMoveHAllowed, 1);
    EXPECT_EQ(tile(1).worldFTileMoveVAllowed, 1);
  }
}

TEST_F(DispatchActionsTest, PlayerPushesAlongEveryAxisItMoves) {
  // Its facing plays no part; a barrel blocks the player (the player action leaves it blocked).
  struct Case {
    float moveH, moveV;
    float barrelMoveH, barrelVeloH, barrelMoveV, barrelVeloV;
  };
  const Case cases[] = {{1, -1, 1, 2, -1, 3}, {-1, 0, -1, 2, 0, 0}, {0, 1, 0, 0, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moveH << ", " << c.moveV);
    SetUp();
    mover("HERO", c.moveH, c.moveV, kDirectionDefault).worldFTilePlayerID = 1;
    dispatchContact(1, 3);
    EXPECT_EQ(tile(3).worldFTileMoveH, c.barrelMoveH);
    EXPECT_EQ(tile(3).worldFTileVELOH, c.barrelVeloH);
    EXPECT_EQ(tile(3).worldFTileMoveV, c.barrelMoveV);
    EXPECT_EQ(tile(3).worldFTileVELOV, c.barrelVeloV);
    EXPECT_EQ(tile(1).worldFTileMoveHAllowed, 0);
    EXPECT_EQ(tile(1).worldFTileMoveVAllowed, 0);
  }
  // A lighter player pushes nothing.
  SetUp();
  mover("HERO", 1.0f, 1.0f, kDirectionDefault).worldFTilePlayerID = 1;
  tile(1).worldFTileWeight = 1;
  dispatchContact(1, 3);
  EXPECT_EQ(tile(3).worldFTileMoveH, 0.0f);
  EXPECT_EQ(tile(3).worldFTileMoveV, 0.0f);
}

TEST_F(DispatchActionsTest, TouchedTilesOffersComeBeforeTheMoversAction) {
  {
    // A lich turns back from a barrel: the push and the spin still take its direction from before.
    SCOPED_TRACE("push and spin");
    tile(3).worldFTileTouchRotate = 1;
    mover("LICH", 1.0f, 0.0f, kDirectionRight);
    dispatchContact(1, 3);
    EXPECT_EQ(tile(3).worldFTileMoveH, 1.0f);
    EXPECT_FLOAT_EQ(tile(3).worldFTileRotate, 0.1f);
    EXPECT_EQ(tile(1).worldFTileMoveH, -1.0f);
  }
  {
    // A basket stops dead on a wall: the wall still turns faint, as the basket was moving.
    SCOPED_TRACE("transparency");
    SetUp();
    WorldTile& wall = place(2, "NOGO", 5.0f, 5.0f, 10.0f, 10.0f);
    wall.worldFTileTouchTransparency = 60;
    wall.worldFTileTransparency = 255.0f;
    mover("BASKET", 1.0f, 0.0f, kDirectionRight).worldFTileAILevel = 1;
    dispatchContact(1, 2);
    EXPECT_FLOAT_EQ(tile(2).worldFTileTransparency, 60.0f);
    EXPECT_EQ(tile(1).worldFTileVELO, 0.0f);
  }
  {
    // A walkway takes a zombie's vertical permission; the zombie's action then lets it pass.
    SCOPED_TRACE("transport");
    SetUp();
    place(2, "WALKRIGHT", 5.0f, 5.0f, 10.0f, 10.0f).worldFTileTransport = 1;
    mover("DEFAULTZOMBIE", -1.0f, 1.0f, kDirectionLeft);
    dispatchContact(1, 2);
    EXPECT_EQ(tile(1).worldFTileMoveH, 1.0f);
    EXPECT_EQ(tile(1).worldFTileMoveHAllowed, 1);
    EXPECT_EQ(tile(1).worldFTileMoveVAllowed, 1);
  }
}

}  // namespace
}  // namespace objects_test
