// The kind tables of the actions, one contact at a time on tiles placed by hand.
//
// Which touched kinds let the acting tile pass, and what each row changes besides.
#include "tests/unit/world/rules_fixture.h"
#include "world/ACTIONS.h"

namespace rules_test {
namespace {

using Action = void (*)(int32_t, int32_t);

// Tile indices. The fixture sets up three tiles, so index 2 is free for a test that needs another
// one, such as the door in the inventory test.
constexpr int32_t kActor = 0;
constexpr int32_t kTouched = 1;

// Each case rebuilds its tiles, calls one action directly with the actor's and the touched tile's
// index, and reads the result from the tiles. No collision step runs: placeBlocked puts the tiles
// in the state that step would leave, and an action that lets the actor pass has to undo it.
class ActionTableTest : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    clearTiles(3);
  }

  // The actor and the touched tile of the given kinds, the actor blocked by the collision step.
  static void touch(Action action, const std::string& actor, const std::string& touched,
                    bool touchedIsPlayer = false) {
    // Starting from cleared tiles keeps weapons, inventory and flags of one case out of the next.
    // The engine's other fields, such as hudMessage and currentMap, are kept, so a test can set
    // them before calling this.
    clearTiles(3);
    placeBlocked(kActor, actor);
    // A player is known by this ID and not by its kind, so "HERO" without it is just an unlisted
    // kind.
    placeBlocked(kTouched, touched).worldFTilePlayerID = touchedIsPlayer ? 1 : 0;
    action(kActor, kTouched);
  }

  // A bullet of power 4 with the given activity, drawn at 30 x 3 over its 8 x 8 base size, touches
  // a tile of kind `touched` with 10 hit points.
  static void bulletTouchesTarget(int8_t activity, const std::string& touched) {
    clearTiles(3);
    WorldTile& bullet = placeBlocked(kActor, "DEFAULTBULLET");
    bullet.worldFTileIsActive = activity;
    // The drawn size differs from the base size on both axes, so a return to the base size shows
    // in width and height alike.
    bullet.worldFTileWidth = 30.0f;
    bullet.worldFTileHeight = 3.0f;
    bullet.worldFTileBaseWidth = 8.0f;
    bullet.worldFTileBaseHeight = 8.0f;
    bullet.weaponPower = 4;
    // More than the bullet's power, so a hit leaves 6 and the target survives to be checked.
    placeBlocked(kTouched, touched).hp = 10;
    bulletTouches(kActor, kTouched);
  }
};

// One row per pair of kinds, grouped by the acting kind. The same touched kind can differ between
// actors: STUHL stops an insect and a lich but not a bullet, a flame or a zombie. Some actions
// list what passes and stop at the rest, others the reverse, so a new kind needs a look at each
// group.
TEST_F(ActionTableTest, PassOrBlockedByTouchedKind) {
  struct Case {
    Action action;
    const char* actor;
    const char* touched;
    bool touchedIsPlayer;
    bool passes;
  };
  // "HERO" is an unlisted kind; "nogo" and "" show that kinds are compared exactly.
  const Case cases[] = {
      {bulletTouches, "DEFAULTBULLET", "BODEN", false, true},
      {bulletTouches, "DEFAULTBULLET", "STUHL", false, true},
      {bulletTouches, "DEFAULTBULLET", "nogo", false, true},
      {bulletTouches, "DEFAULTBULLET", "NOGO", false, false},
      {bulletTouches, "DEFAULTBULLET", "SECUDOOR", false, false},
      {bulletTouches, "DEFAULTBULLET", "DEFAULTZOMBIE", false, false},
      {insectTouches, "WANZE", "HERO", true, true},
      {insectTouches, "WANZE", "BODEN", false, true},
      {insectTouches, "WANZE", "WANZE", false, true},
      {insectTouches, "WANZE", "LAUB", false, true},
      {insectTouches, "WANZE", "IDCARD", false, true},
      {insectTouches, "WANZE", "TRANSVEGI", false, true},
      {insectTouches, "WANZE", "METALLGITTER", false, true},
      {insectTouches, "WANZE", "DEFAULTZOMBIE", false, true},
      {insectTouches, "WANZE", "FLAMME", false, true},
      {insectTouches, "WANZE", "NOGO", false, false},
      {insectTouches, "WANZE", "STUHL", false, false},
      {insectTouches, "WANZE", "", false, false},
      {basketTouches, "BASKET", "BODEN", false, true},
      {basketTouches, "BASKET", "WANZE", false, true},
      {basketTouches, "BASKET", "LAUB", false, true},
      {basketTouches, "BASKET", "IDCARD", false, true},
      {basketTouches, "BASKET", "TRANSVEGI", false, true},
      {basketTouches, "BASKET", "METALLGITTER", false, true},
      {basketTouches, "BASKET", "NOGO", false, false},
      {basketTouches, "BASKET", "DEFAULTZOMBIE", false, false},
      {basketTouches, "BASKET", "HERO", true, false},
      {flameTouches, "FLAMME", "NOGO", false, false},
      {flameTouches, "FLAMME", "STUHL", false, true},
      {flameTouches, "FLAMME", "SECUDOOR", false, true},
      {zombieTouches, "DEFAULTZOMBIE", "NOGO", false, false},
      {zombieTouches, "DEFAULTZOMBIE", "DEFAULTZOMBIE", false, false},
      {zombieTouches, "DEFAULTZOMBIE", "HERO", true, true},
      {zombieTouches, "DEFAULTZOMBIE", "STUHL", false, true},
      {lichTouches, "LICH", "BODEN", false, true},
      {lichTouches, "LICH", "WANZE", false, true},
      {lichTouches, "LICH", "LAUB", false, true},
      {lichTouches, "LICH", "IDCARD", false, true},
      {lichTouches, "LICH", "LICH", false, true},
      {lichTouches, "LICHMINI", "LICHMINI", false, true},
      {lichTouches, "LICHMINI", "FUNKE", false, true},
      {lichTouches, "LICH", "STUHL", false, false},
      {lichTouches, "LICHMINI", "NOGO", false, false},
      {lichTouches, "LICH", "HERO", true, true},
      {sparkTouches, "FUNKE", "NOGO", false, true},
      {sparkTouches, "FUNKE", "DEFAULTZOMBIE", false, true},
      {playerTouches, "HERO", "NOGO", false, false},
      {playerTouches, "HERO", "STUHL", false, false},
      {playerTouches, "HERO", "FASS", false, false},
      {playerTouches, "HERO", "LICH", false, true},
      {playerTouches, "HERO", "LICHMINI", false, true},
      {playerTouches, "HERO", "FUNKE", false, true},
      {playerTouches, "HERO", "METALLGITTER", false, true},
      {playerTouches, "HERO", "DEFAULTBULLET", false, true},
      {playerTouches, "HERO", "BODEN", false, true},
      {playerTouches, "HERO", "LAUB", false, true},
      {playerTouches, "HERO", "WANZE", false, true},
      {playerTouches, "HERO", "FLAMME", false, true},
      {playerTouches, "HERO", "TRANSVEGI", false, true},
      {playerTouches, "HERO", "LAUBEMITTER", false, true},
      {playerTouches, "HERO", "IDCARD", false, true},
      {playerTouches, "HERO", "PISTOL", false, true},
      {playerTouches, "HERO", "SECUDOOR", false, false},
      {playerTouches, "HERO", "EXITSTAGE", false, false},
      {playerTouches, "HERO", "DEFAULTZOMBIE", false, false},
      {playerTouches, "HERO", "boden", false, false},
  };
  for (const Case& c : cases) {
    touch(c.action, c.actor, c.touched, c.touchedIsPlayer);
    // Blocked means both flags stay as the collision step left them.
    EXPECT_EQ(movesFreely(kActor), c.passes) << c.actor << " touching \"" << c.touched << "\"";
    // Checked on its own because blocked is not simply the opposite of movesFreely: an action that
    // changed only one of the two flags would be neither.
    EXPECT_EQ(blocked(kActor), !c.passes) << c.actor << " touching \"" << c.touched << "\"";
  }
}

// Three outcomes: NOGO and SECUDOOR swallow the bullet, the living kinds swallow it and also lose
// hit points and emit sparks, and BODEN lets it fly on unchanged.
TEST_F(ActionTableTest, BulletVanishesOnObstaclesAndMarksWhatItHits) {
  struct Case {
    const char* touched;
    bool vanishes;
    bool emitsSparks;
  };
  const Case cases[] = {{"NOGO", true, false},         {"SECUDOOR", true, false},
                        {"LICH", true, true},          {"LICHMINI", true, true},
                        {"DEFAULTZOMBIE", true, true}, {"BODEN", false, false}};
  for (const Case& c : cases) {
    bulletTouchesTarget(kTileActive, c.touched);
    EXPECT_EQ(tile(kActor).worldFTileIsActive == 0, c.vanishes) << c.touched;
    // A bullet that vanishes goes back to its 8 x 8 base size, so its next use does not start with
    // the stretched 30 x 3. One that flies on keeps its drawn size.
    EXPECT_EQ(tile(kActor).worldFTileWidth, c.vanishes ? 8.0f : 30.0f) << c.touched;
    EXPECT_EQ(tile(kActor).worldFTileHeight, c.vanishes ? 8.0f : 3.0f) << c.touched;
    // The sparks are set on the tile that was hit, not on the bullet, by giving it the weapon
    // "FUNKE".
    EXPECT_EQ(tile(kTouched).useWeapon, c.emitsSparks ? "FUNKE" : "") << c.touched;
    // 10 hit points less the bullet's power of 4 give 6; walls and floor keep their 10.
    EXPECT_EQ(tile(kTouched).hp, c.emitsSparks ? 6 : 10) << c.touched;
  }
}

// Activity has no say in passing or stopping, which follow the touched kind as for a live bullet.
// It decides only about the damage and the sparks.
TEST_F(ActionTableTest, DormantBulletPassesAndStopsAsUsualButHurtsNothing) {
  struct Case {
    const char* touched;
    bool passes;
  };
  const Case cases[] = {
      {"BODEN", true}, {"NOGO", false}, {"DEFAULTZOMBIE", false}, {"LICHMINI", false}};
  for (const Case& c : cases) {
    bulletTouchesTarget(kTileInactive, c.touched);
    EXPECT_EQ(movesFreely(kActor), c.passes) << c.touched;
    EXPECT_EQ(blocked(kActor), !c.passes) << c.touched;
    // Dormant after the action, whatever it touched: it takes its base size.
    EXPECT_EQ(tile(kActor).worldFTileIsActive, kTileInactive) << c.touched;
    EXPECT_EQ(tile(kActor).worldFTileWidth, 8.0f) << c.touched;
    EXPECT_EQ(tile(kActor).worldFTileHeight, 8.0f) << c.touched;
    // Still the full 10, even for the two kinds that would lose 4 to an active bullet.
    EXPECT_EQ(tile(kTouched).hp, 10) << c.touched;
    EXPECT_EQ(tile(kTouched).useWeapon, "") << c.touched;
    EXPECT_EQ(tile(kTouched).worldFTileIsActive, 1) << c.touched;
  }
}

// Both axes turn at once, whatever side the obstacle is on: (1, -0.5) becomes (-1, 0.5).
TEST_F(ActionTableTest, InsectReversesOnImpassableAndCatchesFire) {
  clearTiles(3);
  WorldTile& insect = placeBlocked(kActor, "WANZE");
  insect.worldFTileMoveH = 1.0f;
  insect.worldFTileMoveV = -0.5f;
  placeBlocked(kTouched, "NOGO");
  insectTouches(kActor, kTouched);
  EXPECT_EQ(tile(kActor).worldFTileMoveH, -1.0f);
  EXPECT_EQ(tile(kActor).worldFTileMoveV, 0.5f);

  // Touching a flame changes the insect itself and not the flame: it gets the spark weapon
  // together with a life time and a timer.
  touch(insectTouches, "WANZE", "FLAMME");
  EXPECT_EQ(tile(kActor).worldFTileLifeTime, 5);
  EXPECT_EQ(tile(kActor).worldFTileTimerMS, 1000);
  EXPECT_EQ(tile(kActor).useWeapon, "FUNKE");
}

// NOGO sets the overall speed and both axis speeds to 0. STUHL is the counterexample, where 3, 2
// and 1 stay as they were.
TEST_F(ActionTableTest, BasketStopsDeadOnImpassable) {
  for (const char* touched : {"NOGO", "STUHL"}) {
    clearTiles(3);
    WorldTile& basket = placeBlocked(kActor, "BASKET");
    // Three different values other than 0, so a speed that was missed or mixed up with another
    // shows.
    basket.worldFTileVELO = 3.0f;
    basket.worldFTileVELOH = 2.0f;
    basket.worldFTileVELOV = 1.0f;
    placeBlocked(kTouched, touched);
    basketTouches(kActor, kTouched);
    const bool stops = std::string(touched) == "NOGO";
    EXPECT_EQ(tile(kActor).worldFTileVELO, stops ? 0.0f : 3.0f) << touched;
    EXPECT_EQ(tile(kActor).worldFTileVELOH, stops ? 0.0f : 2.0f) << touched;
    EXPECT_EQ(tile(kActor).worldFTileVELOV, stops ? 0.0f : 1.0f) << touched;
  }
}

// Fire spreads only from a zombie that carries "FUNKE" to another DEFAULTZOMBIE. A zombie without
// it passes nothing on, and neither NOGO nor LICH catches fire.
TEST_F(ActionTableTest, BurningZombiePassesItsSparksOn) {
  struct Case {
    const char* actorWeapon;
    const char* touched;
    const char* touchedWeaponAfter;
  };
  const Case cases[] = {{"FUNKE", "DEFAULTZOMBIE", "FUNKE"},
                        {"", "DEFAULTZOMBIE", ""},
                        {"FUNKE", "NOGO", ""},
                        {"FUNKE", "LICH", ""}};
  for (const Case& c : cases) {
    clearTiles(3);
    setTileWeapon(placeBlocked(kActor, "DEFAULTZOMBIE"), c.actorWeapon);
    placeBlocked(kTouched, c.touched);
    zombieTouches(kActor, kTouched);
    EXPECT_EQ(tile(kTouched).useWeapon, c.touchedWeaponAfter) << c.touched;
  }
}

// Facing up or down turns the vertical move, facing left or right the horizontal one, and the
// default direction turns neither. From (1, -1), up gives (1, 1) and left gives (-1, -1).
TEST_F(ActionTableTest, LichBouncesAlongTheAxisItFaces) {
  struct Case {
    const char* touched;
    bool touchedIsPlayer;
    int32_t direction;
    float moveHAfter, moveVAfter;
  };
  // The player makes the lich bounce although it also lets it pass, so bouncing does not follow
  // from being blocked. BODEN passes without a bounce.
  const Case cases[] = {
      {"STUHL", false, kDirectionUp, 1.0f, 1.0f},
      {"STUHL", false, kDirectionDown, 1.0f, 1.0f},
      {"STUHL", false, kDirectionLeft, -1.0f, -1.0f},
      {"NOGO", false, kDirectionRight, -1.0f, -1.0f},
      {"STUHL", false, kDirectionDefault, 1.0f, -1.0f},
      {"HERO", true, kDirectionRight, -1.0f, -1.0f},
      {"BODEN", false, kDirectionUp, 1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    clearTiles(3);
    WorldTile& lich = placeBlocked(kActor, "LICH");
    lich.worldFTileActualDirection = c.direction;
    lich.worldFTileMoveH = 1.0f;
    lich.worldFTileMoveV = -1.0f;
    placeBlocked(kTouched, c.touched).worldFTilePlayerID = c.touchedIsPlayer ? 1 : 0;
    lichTouches(kActor, kTouched);
    EXPECT_EQ(tile(kActor).worldFTileMoveH, c.moveHAfter) << c.touched << " " << c.direction;
    EXPECT_EQ(tile(kActor).worldFTileMoveV, c.moveVAfter) << c.touched << " " << c.direction;
    // Only the move is turned; the facing direction stays, so a second contact would turn the same
    // axis back.
    EXPECT_EQ(tile(kActor).worldFTileActualDirection, c.direction);
  }
}

TEST_F(ActionTableTest, PlayerPicksUpAndTurnsEmittersOn) {
  // A picked-up tile is not removed from the tiles but set inactive. The emitter below stays
  // active and is given a weapon instead.
  touch(playerTouches, "HERO", "PISTOL");
  EXPECT_EQ(tile(kTouched).worldFTileIsActive, 0);
  touch(playerTouches, "HERO", "LAUBEMITTER");
  EXPECT_EQ(tile(kTouched).useWeapon, "LAUBBLATT");
  EXPECT_EQ(tile(kTouched).worldFTileIsActive, 1);

  // Text already in the message shows that the card's sign is appended and does not replace it.
  engine.hudMessage = " SCORE";
  touch(playerTouches, "HERO", "IDCARD");
  EXPECT_EQ(tile(kTouched).worldFTileIsActive, 0);
  EXPECT_EQ(engine.hudMessage, " SCORE\xD6");
  // An assertion that ends the test, since reading slot 0 of an empty inventory would be
  // undefined.
  ASSERT_EQ(tile(kActor).worldFTileInventory.size(), static_cast<size_t>(kInventorySlots));
  EXPECT_EQ(tile(kActor).worldFTileInventory[0], "IDCARD");
}

// The last slot is neither filled nor searched: with 128 slots, 0 to 126 count. Picking up a card
// and opening a door have to keep to the same limit.
TEST_F(ActionTableTest, InventoryUsesOnlyItsFirst127Slots) {
  clearTiles(3);
  placeBlocked(kActor, "HERO");
  // The reference is used through the whole test, also after the player is placed again below, so
  // the inventory must stay in place and keep its contents.
  std::vector<std::string>& inventory = tileInventory(tile(kActor));
  // Fills slots 0 to 126 and leaves the last one, 127, empty.
  for (int32_t slot = 0; slot < kInventorySlots - 1; ++slot) inventory[slot] = "PISTOL";
  placeBlocked(kTouched, "IDCARD");
  playerTouches(kActor, kTouched);
  // All usable slots are full: the card is not stored, not even in the last slot, but is shown.
  EXPECT_EQ(inventory[kInventorySlots - 1], "");
  // The sign appears although no card was stored, so the message can show more cards than the
  // inventory holds.
  EXPECT_EQ(engine.hudMessage, "\xD6");
  EXPECT_EQ(tile(kTouched).worldFTileIsActive, 0);

  // A card in the last slot does not open a door.
  inventory[kInventorySlots - 1] = "IDCARD";
  // The door goes to the third tile, leaving the card's tile as it was. Collision starts at 1 so
  // that opening shows as a change to 0.
  placeBlocked(2, "SECUDOOR").worldFTileCollision = 1;
  playerTouches(kActor, 2);
  EXPECT_EQ(tile(2).worldFTileCollision, 1);
  EXPECT_EQ(engine.hudMessage, "\xD6");

  // A slot in the middle, with pistols on both sides, shows that the search goes past other items.
  inventory[40] = "IDCARD";
  // Puts the player back into the blocked state before the second contact, so the check at the end
  // tells what this contact did.
  placeBlocked(kActor, "HERO");
  playerTouches(kActor, 2);
  EXPECT_EQ(tile(2).worldFTileCollision, 0);
  EXPECT_EQ(tile(2).worldFTileTransparency, 100.0f);
  // Opening uses up the card found first among the usable slots, and the one in the last slot is
  // left alone.
  EXPECT_EQ(inventory[40], "");
  EXPECT_EQ(inventory[kInventorySlots - 1], "IDCARD");
  EXPECT_EQ(engine.hudMessage, "");
  // The contact that opens the door still stops the player; the way is free only once the door's
  // collision is 0.
  EXPECT_TRUE(blocked(kActor));
}

// Opening a door takes one card sign off the message. Here the card is put straight into its slot,
// so no sign was ever added, and shortening an empty string has to be avoided.
TEST_F(ActionTableTest, DoorOpenedWithAnEmptyHudMessageLeavesItEmpty) {
  clearTiles(3);
  placeBlocked(kActor, "HERO");
  tileInventory(tile(kActor))[3] = "IDCARD";
  placeBlocked(kTouched, "SECUDOOR").worldFTileCollision = 1;
  engine.hudMessage.clear();
  playerTouches(kActor, kTouched);
  EXPECT_EQ(tile(kTouched).worldFTileCollision, 0);
  EXPECT_EQ(engine.hudMessage, "");
}

// A walkway allows only its own axis and sets the move there to 1 or -1, with down and right
// positive. WALKUP turns (0.5, 0.25) into (0.5, -1).
TEST_F(ActionTableTest, WalkwaysForceOneAxisAndTakeTheOther) {
  struct Case {
    const char* walkway;
    int8_t hAllowed, vAllowed;
    float moveH, moveV;
  };
  // The rider moved (0.5, 0.25) before; the axis a walkway does not run along keeps its value.
  const Case cases[] = {{"WALKDOWN", 0, 1, 0.5f, 1.0f},
                        {"WALKUP", 0, 1, 0.5f, -1.0f},
                        {"WALKLEFT", 1, 0, -1.0f, 0.25f},
                        {"WALKRIGHT", 1, 0, 1.0f, 0.25f},
                        {"BODEN", 0, 0, 0.5f, 0.25f}};
  for (const Case& c : cases) {
    clearTiles(3);
    WorldTile& rider = placeBlocked(kActor, "BASKET");
    rider.worldFTileMoveH = 0.5f;
    rider.worldFTileMoveV = 0.25f;
    // BODEN gets the transport flag too and still moves nothing, so the kind decides and not the
    // flag alone.
    placeBlocked(kTouched, c.walkway).worldFTileTransport = 1;
    transportTouches(kActor, kTouched);
    EXPECT_EQ(tile(kActor).worldFTileMoveHAllowed, c.hAllowed) << c.walkway;
    EXPECT_EQ(tile(kActor).worldFTileMoveVAllowed, c.vAllowed) << c.walkway;
    EXPECT_EQ(tile(kActor).worldFTileMoveH, c.moveH) << c.walkway;
    EXPECT_EQ(tile(kActor).worldFTileMoveV, c.moveV) << c.walkway;
  }
}

// The comparison is strict: equal weights do not push. Negative weights compare as ordinary
// numbers, so -1 pushes -2.
TEST_F(ActionTableTest, OnlyAHeavierTilePushes) {
  struct Case {
    int32_t pusherWeight, pushedWeight;
    bool pushed;
  };
  const Case cases[] = {{5, 3, true}, {3, 3, false}, {2, 3, false}, {-1, -2, true}};
  for (const Case& c : cases) {
    clearTiles(3);
    WorldTile& pusher = placeBlocked(kActor, "HERO");
    pusher.worldFTileWeight = c.pusherWeight;
    // The two axes have different signs and speeds, so a value copied to the wrong axis shows.
    pusher.worldFTileMoveH = -1.0f;
    pusher.worldFTileMoveV = 1.0f;
    pusher.worldFTileVELOH = 2.0f;
    pusher.worldFTileVELOV = 3.0f;
    placeBlocked(kTouched, "KISTE").worldFTileWeight = c.pushedWeight;
    pushVertical(kActor, kTouched);
    EXPECT_EQ(tile(kTouched).worldFTileMoveV, c.pushed ? 1.0f : 0.0f);
    EXPECT_EQ(tile(kTouched).worldFTileVELOV, c.pushed ? 3.0f : 0.0f);
    // Checked between the two pushes, because pushHorizontal sets this field next; the vertical
    // push must have left it alone.
    EXPECT_EQ(tile(kTouched).worldFTileMoveH, 0.0f);
    pushHorizontal(kActor, kTouched);
    EXPECT_EQ(tile(kTouched).worldFTileMoveH, c.pushed ? -1.0f : 0.0f);
    EXPECT_EQ(tile(kTouched).worldFTileVELOH, c.pushed ? 2.0f : 0.0f);
  }
}

// The exit moves on by one from maps 0 and 1. From 2 and from 1000 it leaves nextMap as it was.
TEST_F(ActionTableTest, StageExitLeadsFromLevelToLevel) {
  struct Case {
    int32_t map, nextMapAfter;
  };
  const Case cases[] = {{0, 1}, {1, 2}, {2, 2}, {1000, 2}};
  for (const Case& c : cases) {
    engine.currentMap = c.map;
    // For the levels nextMap starts equal to the current map, so a step forward shows. For 1000 it
    // starts at 2, a value the action must not touch.
    engine.nextMap = c.map == 1000 ? 2 : c.map;
    touch(playerTouches, "HERO", "EXITSTAGE");
    EXPECT_EQ(engine.nextMap, c.nextMapAfter) << c.map;
  }
}

}  // namespace
}  // namespace rules_test
