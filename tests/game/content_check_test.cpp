// Checks the shipped game folder: every file a map, a definition or the font names exists and
// decodes, animated kinds have all five frame sets, and every spawned kind has a pool.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/game_content.h"
#include "text/FONT_ENGINE.h"

namespace content_check {
namespace {

// Folder names below a kind's animation folder, each holding numbered frames that start at 1.
const char* const kFrameSets[] = {"DEFAULT", "LEFT", "RIGHT", "UP", "DOWN"};
constexpr int kTitleMap = 1000;
constexpr int kDesignWidth = 1440;
constexpr int kDesignHeight = 810;
constexpr int kGlyphSide = 16;

// Puts a line break before each entry, so the list starts below the test's own failure message; no
// entries give an empty text.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

// What the actions make a kind spawn, besides the `useWeapon` of its definition.
std::vector<std::string> kindsSpawnedBy(const std::string& kind) {
  // Kept by hand: a spawn added to an action must be added here too, or the pool check will not
  // ask for it. Both the argument and the results are `worldFTileIDString` values, not tile names.
  if (kind == "DEFAULTZOMBIE") return {"FUNKE", "BURNEDZOMBIE"};
  if (kind == "LICH" || kind == "LICHMINI") return {"FUNKE"};
  if (kind == "WANZE") return {"FUNKE", "BURNKAKALAK"};
  if (kind == "LAUBEMITTER") return {"LAUBBLATT"};
  return {};
}

// The content is loaded once for the whole suite and shared by its tests through `game_`. It is
// not const because the tests look keys up with `[]`, which adds an empty entry for an absent key.
class GameContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { game_ = new GameContent(loadGameContent()); }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }
  // A set, so a tile placed many times or in several maps is examined and reported once.
  static std::set<std::string> tileNames() {
    std::set<std::string> names;
    for (const auto& [number, tiles] : game_->maps) {
      for (const MapTile& t : tiles) names.insert(t.name);
    }
    return names;
  }
  static GameContent* game_;
};

GameContent* GameContentTest::game_ = nullptr;

TEST_F(GameContentTest, ConfigurationNamesFilesThatExist) {
  ASSERT_TRUE(game_->problems.empty()) << joined(game_->problems);
  EXPECT_EQ(game_->imageEnding, ".png");
  EXPECT_EQ(game_->soundEnding, ".ogg");
  for (const char* key : {"SYSTEMTEXT", "CODECS"}) {
    EXPECT_TRUE(fileExists(filePath(*game_, game_->config[key]))) << key;
  }
  for (const char* key : {"GFX", "SIMCORE", "ANIMSYSTEM", "SOUNDPATH", "FONT"}) {
    // `count` tells an absent key without adding it, as `[]` would.
    ASSERT_TRUE(game_->config.count(key)) << key;
  }
  // The session log and the warnings stay inside the game folder.
  for (const char* key : {"PATH", "WARNINGS"}) {
    // `rfind` with position 0 can match at the very start alone, so this is a test for the prefix.
    EXPECT_EQ(game_->config[key].rfind("CORE\\", 0), 0u) << key;
  }
  std::vector<std::string> errors;
  ASSERT_TRUE(readLines(filePath(*game_, game_->config["SYSTEMTEXT"]), &errors));
  std::map<std::string, std::string> texts = readPairs(errors);
  for (const char* key :
       {"#ERROR_UNKNOWN", "#ERROR_INIT_IO", "#ERROR_INIT_2D_GFX", "#ERROR_INIT_3D_GFX",
        "#ERROR_INIT_UI", "#ERROR_INIT_SOUND", "#ERROR_INIT_INIT", "#ERROR_OPEN_DEVELOPER_WINDOW",
        "#ERROR_OPEN_WORLD_SCREEN"}) {
    // A key missing from the file yields an empty text here and fails just like a key with no
    // text.
    EXPECT_FALSE(texts[key].empty()) << key;
  }
  // Each text-screen line is drawn from where the last one ended, so the text must end with the
  // pen reset, or it would creep down the screen frame by frame.
  std::vector<std::string> copyright;
  ASSERT_TRUE(readLines(game_->root + "/CORE/copyright", &copyright));
  ASSERT_FALSE(copyright.empty());
  EXPECT_EQ(copyright.back().back(), '|');
}

TEST_F(GameContentTest, EveryMapTileHasDefinitionAndStillImage) {
  std::vector<std::string> missing;
  for (const std::string& name : tileNames()) {
    // Nothing is put between folder and name, so the `GFX` value must end with its own separator.
    // The base has no ending yet; the definition and the image each append theirs.
    std::string base = filePath(*game_, game_->config["GFX"] + name);
    int w = 0, h = 0;
    if (!fileExists(base + ".dll")) missing.push_back(base + ".dll");
    if (!decodesAsImage(base + game_->imageEnding, &w, &h)) {
      missing.push_back(base + game_->imageEnding);
    }
  }
  EXPECT_TRUE(missing.empty()) << joined(missing);
}

TEST_F(GameContentTest, AnimatedKindsHaveFiveSetsMatchingTheirStillImage) {
  std::vector<std::string> faults;
  int animated = 0;
  for (const std::string& name : tileNames()) {
    std::map<std::string, std::string> def = readDefinition(*game_, name);
    std::string container = def["animContainer"];
    // An absent container and the word `NOPE` both mean that the kind has no animation.
    if (container.empty() || container == "NOPE") continue;
    ++animated;
    int stillW = 0, stillH = 0;
    // The result is not examined here, because a still image that does not decode is already
    // reported by the test of every map tile.
    decodesAsImage(filePath(*game_, game_->config["GFX"] + name + game_->imageEnding), &stillW,
                   &stillH);
    for (const char* set : kFrameSets) {
      // For a container `WALKER` and the set `LEFT` this is `WALKER\LEFT\1.png` below the
      // animation folder. The folder comes from `animContainer`, which may differ from the tile's
      // name.
      std::string first = filePath(*game_, game_->config["ANIMSYSTEM"] + container + "\\" + set +
                                               "\\1" + game_->imageEnding);
      std::string second = filePath(*game_, game_->config["ANIMSYSTEM"] + container + "\\" + set +
                                                "\\2" + game_->imageEnding);
      int w = 0, h = 0;
      if (!decodesAsImage(first, &w, &h)) {
        faults.push_back(first + " is missing");
        // One fault is enough for a set without its first frame; its size and second frame are not
        // looked at.
        continue;
      }
      // Frames are zoomed by the still image's factors: another size would distort them.
      if (w != stillW || h != stillH) faults.push_back(first + " differs in size from the still");
      if (!fileExists(second)) faults.push_back(second + " is missing (a set needs motion)");
    }
  }
  // Without this the test would pass with nothing examined if no definition named a container.
  EXPECT_GT(animated, 0);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(GameContentTest, EverySpawnedKindHasDormantTilesInItsMap) {
  std::vector<std::string> faults;
  for (const auto& [number, tiles] : game_->maps) {
    // Both sets start empty for each map, so a pool in one map cannot serve a spawner in another.
    std::set<std::string> dormantKinds, wanted;
    for (const MapTile& t : tiles) {
      std::map<std::string, std::string> def = readDefinition(*game_, t.name);
      // The reference stays good although the look-ups below may add keys to `def`: inserting into
      // a `std::map` does not move its other entries.
      const std::string& kind = def["worldFTileIDString"];
      // A tile counts as dormant when it is not active or is hidden on start. One such tile
      // satisfies the check; the size of the pool is not judged.
      if (def["worldFTileIsActive"] != "1" || def["worldFTileHideOnStart"] == "1") {
        dormantKinds.insert(kind);
      }
      if (!def["useWeapon"].empty()) wanted.insert(def["useWeapon"]);
      for (const std::string& k : kindsSpawnedBy(kind)) wanted.insert(k);
    }
    // Compared only after all tiles of the map are read, since a dormant tile may be listed after
    // the tile that spawns it.
    for (const std::string& kind : wanted) {
      if (!dormantKinds.count(kind)) {
        faults.push_back("map " + std::to_string(number) + " has no dormant " + kind);
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(GameContentTest, EveryMapHasItsLevelSoundAndThePlingExists) {
  std::vector<std::string> missing;
  std::string sounds = game_->config["SOUNDPATH"];
  for (const auto& [number, tiles] : game_->maps) {
    // Map 1 needs `#L1.ogg` in the sound folder, with the map number written without padding.
    std::string path =
        filePath(*game_, sounds + "#L" + std::to_string(number) + game_->soundEnding);
    if (!decodesAsSound(path)) missing.push_back(path);
  }
  std::string pling = filePath(*game_, sounds + "PLING" + game_->soundEnding);
  if (!decodesAsSound(pling)) missing.push_back(pling);
  EXPECT_TRUE(missing.empty()) << joined(missing);
}

TEST_F(GameContentTest, ScreensStretchABackgroundAndHaveAnActiveTile) {
  for (int number : {1003, 1002, 1001, kTitleMap}) {
    // Stops before the `[]` below could add an absent map as an empty one.
    ASSERT_TRUE(game_->maps.count(number)) << number;
    // The two properties may come from different tiles.
    bool stretched = false, active = false;
    for (const MapTile& t : game_->maps[number]) {
      std::map<std::string, std::string> def = readDefinition(*game_, t.name);
      stretched = stretched || def["worldFStretch"] == "1";
      active = active || def["worldFTileIsActive"] == "1";
    }
    EXPECT_TRUE(stretched) << number;
    EXPECT_TRUE(active) << number;  // the start button and the timer are read by active tiles
  }
  // The settings are compared as text, so the width must read exactly `1440`.
  EXPECT_EQ(game_->config["SOURCEWIDTH"], std::to_string(kDesignWidth));
  EXPECT_EQ(game_->config["SOURCEHEIGHT"], std::to_string(kDesignHeight));
  EXPECT_EQ(game_->config["APPENTRY"], "1003");
}

TEST_F(GameContentTest, EveryCharacterOfTheFontHasASquareGlyph) {
  std::vector<std::string> lines;
  ASSERT_TRUE(readLines(filePath(*game_, game_->config["FONTFUNDAMENT"]), &lines));
  ASSERT_FALSE(lines.empty());
  // Only the first line of the file is taken as the character list.
  const std::string& list = lines[0];
  std::vector<std::string> faults;
  // Unsigned, so that a byte such as 0xC4 is 196 and not -60 where plain `char` is signed.
  for (unsigned char ch : list) {
    std::string path =
        filePath(*game_, game_->config["FONT"] + "\\" + glyphFileName(ch) + game_->imageEnding);
    int w = 0, h = 0;
    if (!decodesAsImage(path, &w, &h)) {
      faults.push_back(path + " is missing");
    } else if (w != kGlyphSide || h != kGlyphSide) {
      faults.push_back(path + " is not 16 x 16");
    }
  }
  EXPECT_TRUE(faults.empty()) << joined(faults);
  // The texts the game draws need these: letters and digits, the score's colon, the heart
  // of the lives and the ID card of the message.
  for (char needed : std::string("AZaz09:I\xC4\xD6")) {
    EXPECT_NE(list.find(needed), std::string::npos) << needed;
  }
  std::vector<std::string> copyright;
  ASSERT_TRUE(readLines(game_->root + "/CORE/copyright", &copyright));
  for (const std::string& line : copyright) {
    for (char ch : line) {
      // The text screen draws its lines in upper case, so `c` is looked up as `C`. Bytes outside a
      // to z are looked up as they stand.
      char upper = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
      // These three are exempt and may be used in the text without being in the font's list.
      if (upper == ' ' || upper == '\\' || upper == '|') continue;
      EXPECT_NE(list.find(upper), std::string::npos) << "copyright uses '" << ch << "'";
    }
  }
}

}  // namespace
}  // namespace content_check
