// Tile definition reader: every key and its conversion, pairing, containers, defaults.
#include <string>

#include "content/IO.h"
#include "tests/unit/content/content_fixture.h"

namespace content_test {
namespace {

// Writes short definition files of alternating key and value lines, reads them into tile 0 and
// checks which fields changed and how the text was converted. Most tests go through readFresh,
// which resets the tile, writes the pairs and runs the reader; tests about values that survive a
// read, or about broken line pairing, prepare the tile or the file themselves. All of them share
// the engine's tile 0, so a reference from one readFresh call shows the result of the next one as
// soon as that has run. Frame limits and the clock are engine-wide too and have to be set before
// the read that uses them.
class TileDefinitionTest : public ContentFixture {
 protected:
  // Reads a definition made of `pairs` into a fresh tile 0 and returns it.
  const WorldTile& readFresh(const Pairs& pairs) {
    // The reader leaves fields alone that the definition does not name, so without this reset a
    // value from the previous case, such as hp, would leak into the next.
    engine.tiles[0] = WorldTile{};
    writeDefinition("KIND", pairs);
    readTileDefinition("KIND", 0);
    return engine.tiles[0];
  }
};

// One row checks one field after one pair. A key that fills several fields has a row for each, as
// worldFTileVELO does for its three speeds.
struct NumberCase {
  const char* key;
  const char* value;
  // Widens every field type to double so that one loop can compare them all. The fractions in the
  // table, such as 2.5 and 0.25, are exact in binary, so no rounding error enters the comparison.
  double (*field)(const WorldTile&);
  double expected;
};

// Ticks at which the timer and sound keys are read.
constexpr int32_t kReadTick = 4321;

// The odd-looking expectations come from narrowing and rounding. Byte-sized fields keep the low
// eight bits: 200 becomes 200 - 256 = -56 in worldFTileIsActive, 257 becomes 1 in
// worldFTileCollision and 300 becomes 44 in worldFTileAILevel. worldFTileTouchRotate and
// worldFTileWeight round halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while
// worldFTileFlire drops the fraction and turns 4.9 into 4.
TEST_F(TileDefinitionTest, EveryNumericKeyStoresItsConversion) {
  const NumberCase cases[] = {
      {"worldFTileIsActive", "200",
       [](const WorldTile& t) -> double { return t.worldFTileIsActive; }, -56},
      {"worldFTileTransparency", "127",
       [](const WorldTile& t) -> double { return t.worldFTileTransparency; }, 127},
      {"worldFTileTransparency", "127",
       [](const WorldTile& t) -> double { return t.worldFTileTransparencyBase; }, 127},
      {"worldFTileRotate", "2.5", [](const WorldTile& t) -> double { return t.worldFTileRotate; },
       2.5},
      {"worldFTileCollision", "257",
       [](const WorldTile& t) -> double { return t.worldFTileCollision; }, 1},
      {"worldFTileTouchTransparency", "77",
       [](const WorldTile& t) -> double { return t.worldFTileTouchTransparency; }, 77},
      {"worldFTileTouchMove", "3",
       [](const WorldTile& t) -> double { return t.worldFTileTouchMove; }, 3},
      {"worldFTileGoBack", "-2", [](const WorldTile& t) -> double { return t.worldFTileGoBack; },
       -2},
      {"worldFTileTouchRotate", "2.5",
       [](const WorldTile& t) -> double { return t.worldFTileTouchRotate; }, 2},
      {"worldFTileTouchRotate", "3.5",
       [](const WorldTile& t) -> double { return t.worldFTileTouchRotate; }, 4},
      {"worldFTileLifeTime", "500",
       [](const WorldTile& t) -> double { return t.worldFTileLifeTime; }, 500},
      {"worldFTileTimerMS", "250", [](const WorldTile& t) -> double { return t.worldFTileTimerMS; },
       250},
      {"worldFTileTimerMS", "250",
       [](const WorldTile& t) -> double { return t.worldFTileTimerStart; }, kReadTick},
      {"worldFTileFadeIn", "1.5", [](const WorldTile& t) -> double { return t.worldFTileFadeIn; },
       1.5},
      {"worldFTileFadeOut", "2.25",
       [](const WorldTile& t) -> double { return t.worldFTileFadeOut; }, 2.25},
      {"worldFTileIsMirror", "3", [](const WorldTile& t) -> double { return t.worldFTileIsMirror; },
       3},
      {"weaponPower", "12", [](const WorldTile& t) -> double { return t.weaponPower; }, 12},
      {"worldFTileAILevel", "300", [](const WorldTile& t) -> double { return t.worldFTileAILevel; },
       44},
      {"noStream", "1", [](const WorldTile& t) -> double { return t.noStream; }, 1},
      {"worldFTileFlire", "4.9", [](const WorldTile& t) -> double { return t.worldFTileFlire; }, 4},
      {"worldFTileRandomMove", "2",
       [](const WorldTile& t) -> double { return t.worldFTileRandomMove; }, 2},
      {"worldFTileFadeInStep", "0.5",
       [](const WorldTile& t) -> double { return t.worldFTileFadeInStep; }, 0.5},
      {"worldFTileIsGUI", "1", [](const WorldTile& t) -> double { return t.worldFTileIsGUI; }, 1},
      {"worldFTileRandomActivateWeapon", "100",
       [](const WorldTile& t) -> double { return t.worldFTileRandomActivateWeapon; }, 100},
      {"hp", "40", [](const WorldTile& t) -> double { return t.hp; }, 40},
      {"hp", "40", [](const WorldTile& t) -> double { return t.hpMax; }, 40},
      {"worldFTileShowHP", "1", [](const WorldTile& t) -> double { return t.worldFTileShowHP; }, 1},
      {"worldFStretch", "1", [](const WorldTile& t) -> double { return t.worldFStretch; }, 1},
      {"worldFTileKillOutOfScreen", "1",
       [](const WorldTile& t) -> double { return t.worldFTileKillOutOfScreen; }, 1},
      {"worldFTileHideOnStart", "2",
       [](const WorldTile& t) -> double { return t.worldFTileTransparency; }, 0},
      {"worldFTilePlayerID", "2", [](const WorldTile& t) -> double { return t.worldFTilePlayerID; },
       2},
      {"worldFTileUseKeyboard", "1",
       [](const WorldTile& t) -> double { return t.worldFTileUseKeyboard; }, 1},
      {"worldFTileUseJoyStick", "1",
       [](const WorldTile& t) -> double { return t.worldFTileUseJoyStick; }, 1},
      {"worldFTileMoveH", "-1", [](const WorldTile& t) -> double { return t.worldFTileMoveH; }, -1},
      {"worldFTileMoveV", "0.5", [](const WorldTile& t) -> double { return t.worldFTileMoveV; },
       0.5},
      {"worldFTilePlayerMOVE", "3",
       [](const WorldTile& t) -> double { return t.worldFTilePlayerMOVE; }, 3},
      {"worldFTileExpansionValueH", "0.25",
       [](const WorldTile& t) -> double { return t.worldFTileExpansionValueH; }, 0.25},
      {"worldFTileExpansionValueV", "0.75",
       [](const WorldTile& t) -> double { return t.worldFTileExpansionValueV; }, 0.75},
      {"worldFTileVELO", "2.5", [](const WorldTile& t) -> double { return t.worldFTileVELO; }, 2.5},
      {"worldFTileVELO", "2.5", [](const WorldTile& t) -> double { return t.worldFTileVELOH; },
       2.5},
      {"worldFTileVELO", "2.5", [](const WorldTile& t) -> double { return t.worldFTileVELOV; },
       2.5},
      {"worldFTileTransport", "1",
       [](const WorldTile& t) -> double { return t.worldFTileTransport; }, 1},
      {"worldFTileFollowObject", "1",
       [](const WorldTile& t) -> double { return t.worldFTileFollowObject; }, 1},
      {"worldFTileRandomRotate", "90",
       [](const WorldTile& t) -> double { return t.worldFTileRandomRotate; }, 90},
      {"worldFTileRandomRotate", "90",
       [](const WorldTile& t) -> double { return t.worldFTileRandomRotateOn; }, 1},
      {"worldFTileSoundPlayOnAction", "1",
       [](const WorldTile& t) -> double { return t.worldFTileSoundPlayOnAction; }, 1},
      {"worldFTileSoundDuration", "300",
       [](const WorldTile& t) -> double { return t.worldFTileSoundDuration; }, 300},
      {"worldFTileSoundDuration", "300",
       [](const WorldTile& t) -> double { return t.worldFTileSoundStart; }, kReadTick},
      {"worldFTileSoundVolume", "100",
       [](const WorldTile& t) -> double { return t.worldFTileSoundVolume; }, 100},
      {"worldFTileRandomSound", "5",
       [](const WorldTile& t) -> double { return t.worldFTileRandomSound; }, 5},
      {"worldFTileWeight", "2.5", [](const WorldTile& t) -> double { return t.worldFTileWeight; },
       2},
      {"worldFTileWeight", "3.5", [](const WorldTile& t) -> double { return t.worldFTileWeight; },
       4},
      {"animTimer", "120", [](const WorldTile& t) -> double { return t.animTimer; }, 120},
      {"worldFTileIsHWMousePointer", "1",
       [](const WorldTile& t) -> double { return t.worldFTileIsHWMousePointer; }, 1},
      // Not a number: integer and decimal keys read 0.
      {"weaponPower", "strong", [](const WorldTile& t) -> double { return t.weaponPower; }, 0},
      {"worldFTileRotate", "fast", [](const WorldTile& t) -> double { return t.worldFTileRotate; },
       0},
  };
  // Has to come before the loop: worldFTileTimerMS and worldFTileSoundDuration also store the
  // current tick as their start, and those rows expect exactly this one.
  headless::setTicks(kReadTick);
  for (const NumberCase& c : cases) {
    const WorldTile& t = readFresh({{c.key, c.value}});
    EXPECT_DOUBLE_EQ(c.field(t), c.expected) << c.key << " = " << c.value;
  }
}

TEST_F(TileDefinitionTest, TextKeysStoreTheWholeLine) {
  struct TextCase {
    const char* key;
    // Returns a reference into tile 0 rather than a copy; it stays good for the comparison because
    // the tile outlives the read.
    const std::string& (*field)(const WorldTile&);
  };
  const TextCase cases[] = {
      {"postEFFECT", [](const WorldTile& t) -> const std::string& { return t.postEFFECT; }},
      {"worldFTileMirrorAt",
       [](const WorldTile& t) -> const std::string& { return t.worldFTileMirrorAt; }},
      {"worldFTileFollow",
       [](const WorldTile& t) -> const std::string& { return t.worldFTileFollow; }},
      {"worldFTileIDString",
       [](const WorldTile& t) -> const std::string& { return t.worldFTileIDString; }},
      {"useWeapon", [](const WorldTile& t) -> const std::string& { return t.useWeapon; }},
      {"worldFTileSoundFile",
       [](const WorldTile& t) -> const std::string& { return t.worldFTileSoundFile; }},
      {"animContainer", [](const WorldTile& t) -> const std::string& { return t.animContainer; }},
  };
  // Blanks at both ends and a tab inside show that nothing is trimmed or split, and the leading
  // "2x5" that text starting with a digit is not converted.
  const std::string value = " 2x5 with\tblanks ";
  for (const TextCase& c : cases) {
    EXPECT_EQ(c.field(readFresh({{c.key, value}})), value) << c.key;
  }
}

// The pass tests the weapon flag, not the text: a definition sets both, an empty value clears both.
TEST_F(TileDefinitionTest, AWeaponKeySetsTheWeaponFlagWithTheText) {
  EXPECT_EQ(readFresh({{"useWeapon", "FUNKE"}}).hasWeapon, 1);
  // The empty value comes second, so it has to undo the flag that the first pair set to 1.
  EXPECT_EQ(readFresh({{"useWeapon", "FUNKE"}, {"useWeapon", ""}}).hasWeapon, 0);
}

// Text that matches no known kind is not an error; it resolves to kKindOther.
TEST_F(TileDefinitionTest, KindTextResolvesItsCode) {
  EXPECT_EQ(readFresh({{"worldFTileIDString", "DEFAULTZOMBIE"}}).worldFTileKind,
            kKindDefaultZombie);
  EXPECT_EQ(readFresh({{"worldFTileIDString", "WALKRIGHT"}}).worldFTileKind, kKindWalkRight);
  EXPECT_EQ(readFresh({{"worldFTileIDString", "nogo"}}).worldFTileKind, kKindOther);
}

TEST_F(TileDefinitionTest, AcceptedKeysWithoutEffectLeaveTheRecordAlone) {
  const char* keys[] = {"worldFTileFadeOutStep",  "worldFTileMove",
                        "worldFTileSoundType",    "worldFTile_EFFECT_GFX",
                        "worldFTileUseShadow",    "animAutoPlay",
                        "worldFTileUseMoveLogic", "worldFTileIsEMUMousePointer"};
  for (const char* key : keys) {
    // The pair is consumed whole: the next pair still applies.
    const WorldTile& t = readFresh({{key, "7"}, {"hp", "9"}});
    // Guards the pairing. If the reader skipped only the key, "7" would be taken as the next key
    // with "hp" as its value, "9" would follow as a key, and hp would never become 9.
    EXPECT_EQ(t.hp, 9) << key;
    // These fields have names or purposes close to the ignored keys, so they would show a key
    // being matched to the wrong field.
    EXPECT_EQ(t.worldFTileFadeOut, 0.0f) << key;
    EXPECT_EQ(t.worldFTileIsMirror, 0) << key;
    EXPECT_EQ(t.worldFTileIsHWMousePointer, 0) << key;
    EXPECT_EQ(t.worldFTileIsAnim, 0) << key;
  }
}

// A trailing blank or different letter case makes a key unknown. Unknown keys are skipped together
// with their value, which is why the weaponPower pair at the end is still read correctly.
TEST_F(TileDefinitionTest, KeysMatchOnlyExactly) {
  const WorldTile& t =
      readFresh({{"hp ", "5"}, {"HP", "6"}, {"worldftilelifetime", "7"}, {"weaponPower", "3"}});
  EXPECT_EQ(t.hp, 0);
  EXPECT_EQ(t.worldFTileLifeTime, 0);
  EXPECT_EQ(t.weaponPower, 3);
}

TEST_F(TileDefinitionTest, BlankLineShiftsThePairing) {
  engine.tiles[0] = WorldTile{};
  // After the blank line, "weaponPower" is read as a value and "7" as a key.
  writeFile("gfx/KIND.dll", lines({"hp", "5", "", "weaponPower", "7", "hp", "6"}));
  readTileDefinition("KIND", 0);
  // The lines pair up as hp = 5, an empty key with "weaponPower", "7" with "hp", and "6" with
  // nothing. Only the first pair names a real key, so hp stays 5 instead of becoming 6 and
  // weaponPower stays 0.
  EXPECT_EQ(engine.tiles[0].hp, 5);
  EXPECT_EQ(engine.tiles[0].weaponPower, 0);
}

TEST_F(TileDefinitionTest, FinalKeyWithoutValueReadsAnEmptyValue) {
  engine.tiles[0] = WorldTile{};
  // A value other than 0 tells the two outcomes apart: an ignored last key would leave 55, while a
  // key read with an empty value stores 0.
  engine.tiles[0].worldFTileLifeTime = 55;
  engine.tiles[0].postEFFECT = "2x5";
  writeFile("gfx/KIND.dll", lines({"postEFFECT", "3x2", "worldFTileLifeTime"}));
  readTileDefinition("KIND", 0);
  EXPECT_EQ(engine.tiles[0].postEFFECT, "3x2");
  EXPECT_EQ(engine.tiles[0].worldFTileLifeTime, 0);
  // Without a final line end as well.
  writeFile("gfx/KIND.dll", "hp\r\n12\r\npostEFFECT");
  readTileDefinition("KIND", 0);
  EXPECT_EQ(engine.tiles[0].hp, 12);
  // The previous read left "3x2" here, so the empty text proves that the unterminated last line
  // was still handled as a key.
  EXPECT_EQ(engine.tiles[0].postEFFECT, "");
}

TEST_F(TileDefinitionTest, LaterPairWins) {
  // A hide value of 1 clears worldFTileIsActive, the field the other key sets, so the order in the
  // file decides: active last gives 1, hide last gives 0.
  EXPECT_EQ(
      readFresh({{"worldFTileHideOnStart", "1"}, {"worldFTileIsActive", "1"}}).worldFTileIsActive,
      1);
  EXPECT_EQ(
      readFresh({{"worldFTileIsActive", "1"}, {"worldFTileHideOnStart", "1"}}).worldFTileIsActive,
      0);
  // Every hp pair writes hpMax along with hp, so the maximum follows the last pair as well.
  EXPECT_EQ(readFresh({{"hp", "3"}, {"hp", "8"}}).hpMax, 8);
  // A hide value other than 1 and 2 does nothing.
  const WorldTile& t = readFresh({{"worldFTileIsActive", "1"},
                                  {"worldFTileTransparency", "90"},
                                  {"worldFTileHideOnStart", "3"}});
  // Both fields a hide value can touch are checked: 1 would have cleared the active flag and 2
  // would have set the transparency to 0.
  EXPECT_EQ(t.worldFTileIsActive, 1);
  EXPECT_EQ(t.worldFTileTransparency, 90.0f);
}

// A container name turns on animation, takes the frame limit from MAXANIMFRAMES and starts the
// tile facing up. An empty name and "NOPE" both mean a still tile, for which none of this happens.
TEST_F(TileDefinitionTest, ContainerMakesTheTileAnimatedUnlessEmptyOrNope) {
  engine.MAXANIMFRAMES = 5;
  // Refers to tile 0 itself, so its checks have to finish before the loop below resets that tile.
  const WorldTile& animated = readFresh({{"animContainer", "ZOMBIE"}});
  EXPECT_EQ(animated.worldFTileIsAnim, 1);
  EXPECT_EQ(animated.worldFTileAnimFrames, 5);
  EXPECT_EQ(animated.worldFTileActualDirection, kDirectionUp);
  for (const char* still : {"NOPE", ""}) {
    engine.tiles[0] = WorldTile{};
    // Set between the reset and the read, which readFresh would not allow. A direction other than
    // up is needed to show that a still tile does not get the starting direction of an animated
    // one.
    engine.tiles[0].worldFTileActualDirection = kDirectionLeft;
    writeDefinition("KIND", {{"animContainer", still}});
    readTileDefinition("KIND", 0);
    EXPECT_EQ(engine.tiles[0].worldFTileIsAnim, 0) << still;
    EXPECT_EQ(engine.tiles[0].worldFTileAnimFrames, 0) << still;
    // A static tile keeps its direction code.
    EXPECT_EQ(engine.tiles[0].worldFTileActualDirection, kDirectionLeft) << still;
  }
  // More frames than a set holds are cut to the set's size.
  engine.MAXANIMFRAMES = 500;
  EXPECT_EQ(readFresh({{"animContainer", "ZOMBIE"}}).worldFTileAnimFrames, kMaxAnimFrames);
}

TEST_F(TileDefinitionTest, DefaultsOfEveryRead) {
  WorldTile& t = engine.tiles[0];
  t = WorldTile{};
  // The flags start at 1 so that the zeros expected below can only come from the reader.
  t.worldFTileIsAnim = 1;
  t.worldFTileGfxLoaded = 1;
  t.worldFTileSoundReady = 1;
  t.hp = 17;
  // No definition file: only the defaults apply; fields the reader does not set keep their values.
  readTileDefinition("MISSING", 0);
  EXPECT_EQ(t.worldFTileIsAnim, 0);
  EXPECT_EQ(t.worldFTileMoveHAllowed, 1);
  EXPECT_EQ(t.worldFTileMoveVAllowed, 1);
  // The path is built from the graphics folder and the kind name because the reset tile has none
  // yet. In that case worldFTileGfxLoaded is cleared too; a tile that already has a path keeps
  // both.
  EXPECT_EQ(t.worldFTileObjectFile, engine.GFX + "MISSING.tga");
  EXPECT_EQ(t.worldFTileGfxLoaded, 0);
  EXPECT_EQ(t.worldFTileSoundReady, 0);
  EXPECT_EQ(t.worldFTileName, "MISSING");
  EXPECT_EQ(t.hp, 17);
}

// The counterpart of the defaults test: with a path already in place, a read of another kind
// replaces the name and the fields its definition lists, but neither the path nor the loaded flag.
TEST_F(TileDefinitionTest, ExistingStillImagePathAndLoadedGraphicsAreKept) {
  WorldTile& t = engine.tiles[0];
  t = WorldTile{};
  t.worldFTileObjectFile = "old/path.tga";
  t.worldFTileGfxLoaded = 1;
  writeDefinition("OTHER", {{"hp", "4"}});
  readTileDefinition("OTHER", 0);
  EXPECT_EQ(t.worldFTileObjectFile, "old/path.tga");
  EXPECT_EQ(t.worldFTileGfxLoaded, 1);
  EXPECT_EQ(t.worldFTileName, "OTHER");
  EXPECT_EQ(t.hp, 4);
}

TEST_F(TileDefinitionTest, EmptyFileAndOutOfRangeTileAreHarmless) {
  writeFile("gfx/EMPTY.dll", "");
  engine.tiles[0] = WorldTile{};
  readTileDefinition("EMPTY", 0);
  // An empty file yields no pairs, yet the defaults still run and store the name.
  EXPECT_EQ(engine.tiles[0].worldFTileName, "EMPTY");
  // size() is the first index past the end and -1 lies below the start. Both reads must return
  // without touching a tile or growing the list, which therefore still has its 2 entries.
  readTileDefinition("EMPTY", static_cast<int32_t>(engine.tiles.size()));
  readTileDefinition("EMPTY", -1);
  EXPECT_EQ(engine.tiles.size(), 2u);
}

}  // namespace
}  // namespace content_test
