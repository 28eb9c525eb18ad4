// Contact dispatch: touch effects, the action of the moving tile's kind, the bounce.
//
// What the touched tile offers (touch transparency with the "LIGHTBLUE" exception, touch spin with
// its clamp) and the bounce of a moving tile of an unlisted kind.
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

}  // namespace
}  // namespace objects_test
