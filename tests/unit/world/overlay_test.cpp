// The overlay step: hit-point bars, the debug overlay's lines and labels, the missing-map noise.
#include <string>
#include <utility>
#include <vector>

#include "tests/unit/text/text_fixture.h"
#include "world/OUTPUT.h"

namespace text_test {
namespace {

// The three colours read the same with their first and last bytes swapped (00-C8-00, 64-64-64,
// 00-64-00), so the checks do not depend on which end holds red. kGreen is expected both for the
// overlay's text and for the hp box; kDarkGreen sets the missing-map characters apart from that
// text.
constexpr uint32_t kGreen = 0x00C800;
constexpr uint32_t kGrey = 0x646464;
constexpr uint32_t kDarkGreen = 0x006400;

// A text draw cut down to place and string. Colour and transparency are left out because texts()
// checks them while collecting.
struct Line {
  int32_t x, y;
  std::string text;
};

bool operator==(const Line& a, const Line& b) {
  return a.x == b.x && a.y == b.y && a.text == b.text;
}

// GoogleTest finds this operator through the namespace of Line, so it has to stay beside the type;
// without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& out, const Line& l) {
  return out << "(" << l.x << "," << l.y << ") \"" << l.text << "\"";
}

struct Box {
  int32_t x, y, width, height;
  uint32_t colour;
};

bool operator==(const Box& a, const Box& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
         a.colour == b.colour;
}

// std::hex stays set on the stream, so std::dec has to end the output or the next box would print
// its numbers in hex. A green hp box reads "box 30,40 5x8 #c800", with no leading zeros.
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "box " << b.x << "," << b.y << " " << b.width << "x" << b.height << " #" << std::hex
             << b.colour << std::dec;
}

// Collects the logged text draws in log order and expects each to be green on a transparent
// background. It cannot serve the missing-map test, whose dark green characters would fail the
// colour check.
std::vector<Line> texts() {
  std::vector<Line> lines;
  for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kText)) {
    EXPECT_EQ(e.colour, kGreen);
    EXPECT_TRUE(e.transparent);
    lines.push_back({e.x, e.y, e.text});
  }
  return lines;
}

// Keeps the colour in the result, since a bar consists of a grey and a green box and their order
// decides which one lies on top.
std::vector<Box> boxes() {
  std::vector<Box> result;
  for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kBox)) {
    result.push_back({e.x, e.y, e.width, e.height, e.colour});
  }
  return result;
}

class OverlayTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();  // screen 1280 x 960
    // tileCount is the index of the last tile, not the number of tiles: 4 goes with five records,
    // 0 to 4, and the tests expect tile 4 to be drawn too.
    engine.tiles.resize(5);
    engine.tileCount = 4;
  }
};

// The expected lines stand 14 pixels apart, except the last, which follows after 16 (248 to 264).
// The values match the settings of the first test; the other tests set different ones and use just
// the size of this list, 19.
const std::vector<Line> engineLines() {
  return {
      {10, 10, "AREA-H: 32.500000 AREA-W :16.000000 AREAS: 3*3 AREA X0:Y0"},
      {10, 24, "AI-COLLSIONOBJECTS 7"},
      {10, 38, "AI-HIT:  + "},
      {10, 52, "SCALER X: 1.500000 SCALER Y: 2.250000"},
      {10, 66, "SRC_SCRW: 640  SRC_SCRH: 480 SCRW: 1280  SCRH: 960"},
      {10, 80, "ACTUAL SCOPE AT: "},
      {10, 94, "TOTAL ZORBEL - QUORVEL OBJECTS: 4"},
      {10, 108, "MULTITASK ENGINE DELAY (ms):9"},
      {10, 122, "ANIM_PATH: anims\\"},
      {10, 136, "MAXANIMFRAMES/OBJECT: 12"},
      {10, 150, "FX-SOUNDS: 0"},
      {10, 164, "SOUNDPATH: snd\\"},
      {10, 178, "LAST SOUND:snd\\.ogg"},
      {10, 192, "LEVEL LOADSOUND:load"},
      {10, 206, "LEVEL LOADSOUND_ID:0"},
      {10, 220, "MAPID#:2"},
      {10, 234, "VMEM: 123456789"},
      {10, 248, "MIRRORS: 4"},
      {10, 264, "Stream: 1"},
  };
}

TEST_F(OverlayTest, EngineLinesCarryTheirLabelsValuesAndPlaces) {
  engine.debugOverlay = 1;
  engine.areaHeight = 32.5f;
  engine.areaWidth = 16.0f;
  engine.MATRIXSIZE = 3;
  engine.collisionLast = 7;
  engine.scalerX = 1.5f;
  engine.scalerY = 2.25f;
  engine.SOURCEWIDTH = 640.0f;
  engine.SOURCEHEIGHT = 480.0f;
  engine.multitaskDelay = 9;
  engine.ANIMSYSTEM = "anims\\";
  engine.MAXANIMFRAMES = 12;
  engine.SOUNDPATH = "snd\\";
  engine.SOUNDCODEC = ".ogg";
  engine.FILELOADMUSIC = "load";
  engine.currentMap = 2;
  engine.mirrorCount = 4;
  engine.streamLastLoad = 1;
  headless::setAvailableVideoMemory(123456789);
  engine.tiles[1].worldFTileIsActive = 1;  // active, but nothing moves: no labels
  drawOverlay();
  // Comparing the whole list also proves that the active but still tile 1 added no line of its
  // own.
  EXPECT_EQ(texts(), engineLines());
  const auto& log = headless::logEntries();
  // front() and back() on an empty log would be undefined behaviour, so the test has to stop here
  // if nothing was drawn.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().kind, headless::LogKind::kStartDrawing);
  EXPECT_EQ(log.back().kind, headless::LogKind::kStopDrawing);
}

// Labels need both an activity and a speed other than zero; the sign does not matter, as tile 4
// shows with -1 for both. Each labelled tile adds 13 lines. They start 14 below the tile's place
// with the matrix offset added: 200 - 20 + 14 = 194.
TEST_F(OverlayTest, OnlyMovingActiveTilesAreLabelled) {
  engine.debugOverlay = 1;
  engine.MATRIX_OFFSET_X = 10.0f;
  engine.MATRIX_OFFSET_Y = -20.0f;
  WorldTile& zombie = engine.tiles[1];
  zombie.worldFTileIsActive = 1;
  zombie.worldFTileVELO = 2.0f;
  zombie.worldFTileMapX = 100.5f;  // 110.5 with the offset: rounds to 110
  zombie.worldFTileMapY = 200.0f;
  zombie.worldFTileLifeTime = 5000;
  zombie.worldFTileIDString = "DEFAULTZOMBIE";
  zombie.animContainer = "ZOMBIE";
  zombie.worldFTileSoundFile = "growl";
  zombie.worldFTileSoundVolume = 80;
  zombie.worldFTileObjectFile = "gfx\\DEFAULTZOMBIE.png";
  zombie.worldFTileIsAnim = 1;
  zombie.worldFTileGfxLoaded = 1;
  zombie.worldFTileFollowObjectID = 3;
  tileFrameSets(zombie).worldFTileAnimFrameR[0] = 77;
  zombie.worldFTileActualDirection = 29;
  engine.tiles[2].worldFTileVELO = 2.0f;    // moving but dormant
  engine.tiles[3].worldFTileIsActive = 1;   // active but still
  engine.tiles[4].worldFTileIsActive = -1;  // hidden by flicker this frame, still labelled
  engine.tiles[4].worldFTileVELO = -1.0f;
  drawOverlay();
  std::vector<Line> lines = texts();
  // 19 engine lines and 13 for each of tiles 1 and 4 make 45. A wrong count has to end the test,
  // because the erase and the fixed indexes below rely on it.
  ASSERT_EQ(lines.size(), engineLines().size() + 2 * 13);
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(engineLines().size()));
  const std::vector<Line> zombieLines = {
      {110, 194, "LifeTime:5000"},
      {110, 208, "InternalID1"},
      {110, 222, "InternalNameDEFAULTZOMBIE"},
      {110, 236, "MapX:110  MapY:180"},
      {110, 250, "ANIM CONTAINER: ZOMBIE"},
      {110, 264, "SoundFile:growl  Index:0"},
      {110, 278, "SoundVolume:80"},
      {110, 292, "ObjectFile:gfx\\DEFAULTZOMBIE.png"},
      {110, 306, "IsAnim:1"},
      {110, 320, "Valid-Stream-GFX:1"},
      {110, 334, "FollowObjectID:3"},
      {110, 350, "worldFTileAnimFrameR:77"},
      {110, 364, "ActualDirection:29"},
  };
  EXPECT_EQ(std::vector<Line>(lines.begin(), lines.begin() + 13), zombieLines);
  // Tile 4 lies at (0, 0), so its first label lands at x 0 + 10 and y 0 - 20 + 14 = -6: labels are
  // drawn even above the top edge. Index 13 is its first label and 24 = 13 + 11 its twelfth.
  EXPECT_EQ(lines[13], (Line{10, -6, "LifeTime:0"}));
  EXPECT_EQ(lines[14].text, "InternalID4");
  EXPECT_EQ(lines[24].text, "worldFTileAnimFrameR:0");  // a tile without frame sets
}

TEST_F(OverlayTest, HitPointBarIsAGreyBoxOfHpMaxWithAGreenBoxOfHp) {
  engine.MAXPLAYERS = 1;
  engine.playerTileIndex = 2;
  WorldTile& player = engine.tiles[2];
  player.worldFTileShowHP = 1;
  player.hpMax = 20;
  player.hp = 5;
  player.worldFTileMapX = 30.4f;
  player.worldFTileMapY = 40.0f;
  // Copied after all fields are set, so tile 3 differs from the player in its index alone; a bar
  // for it would add two more boxes.
  engine.tiles[3] = player;  // not the player: no bar with one player
  drawOverlay();
  // One pixel of width stands for one point: 20 grey for hpMax, then 5 green for hp on top. The x
  // of 30.4 rounds to 30.
  const std::vector<Box> expected = {{30, 40, 20, 8, kGrey}, {30, 40, 5, 8, kGreen}};
  EXPECT_EQ(boxes(), expected);
  // debugOverlay was not switched on, so bars do not depend on it.
  EXPECT_TRUE(texts().empty());
}

// With two players the bar goes by each tile's own worldFTileShowHP and hpMax; with one player
// just the tile at playerTileIndex counts; with zero or fewer there are no bars.
TEST_F(OverlayTest, BarsFollowMaxPlayersAndStayOnTheScreen) {
  struct Bar {
    float x, y;
    int32_t hpMax, hp;
    int8_t showHP, active;
  };
  const Bar bars[] = {
      {-10.0f, 40.0f, 20, 12, 1, 1},    // clipped at the left edge
      {1275.0f, 956.0f, 20, -3, 1, 0},  // dormant: still drawn; clipped right and below; no hp
      {2000.0f, 40.0f, 20, 20, 1, 1},   // off the screen: nothing
      {50.0f, 50.0f, 0, 9, 1, 1},       // hpMax 0: skipped with several players
      {60.0f, 60.0f, 30, 30, 0, 1},     // bar not shown
  };
  for (int32_t i = 0; i < 5; ++i) {
    WorldTile& tile = engine.tiles[i];
    tile.worldFTileMapX = bars[i].x;
    tile.worldFTileMapY = bars[i].y;
    tile.hpMax = bars[i].hpMax;
    tile.hp = bars[i].hp;
    tile.worldFTileShowHP = bars[i].showHP;
    tile.worldFTileIsActive = bars[i].active;
  }
  engine.MAXPLAYERS = 2;
  drawOverlay();
  // First bar: x -10 to 10 keeps 10 of 20 grey pixels, and 12 green ones end at 2. Second bar:
  // 1280 - 1275 leaves 5 across and 960 - 956 leaves 4 down.
  const std::vector<Box> expected = {
      {0, 40, 10, 8, kGrey}, {0, 40, 2, 8, kGreen}, {1275, 956, 5, 4, kGrey}};
  EXPECT_EQ(boxes(), expected);

  for (int32_t players : {0, -1}) {
    // boxes() reads everything logged since the last clear, so the bars drawn before would
    // otherwise be counted again.
    headless::clearLog();
    engine.MAXPLAYERS = players;
    drawOverlay();
    EXPECT_TRUE(boxes().empty());
  }
  headless::clearLog();
  engine.MAXPLAYERS = 1;
  engine.playerTileIndex = 3;  // the player's bar is drawn even with hpMax 0
  drawOverlay();
  // With hpMax 0 there is no grey box, just the 9 green pixels of hp.
  EXPECT_EQ(boxes(), (std::vector<Box>{{50, 50, 9, 8, kGreen}}));
}

TEST_F(OverlayTest, MissingMapShowsBlackWithFiveHundredAndOneRandomCharacters) {
  engine.mapMissing = 1;
  engine.debugOverlay = 1;
  // Three numbers go to each character, so these six settle the first two. The 300 comes out as
  // 255, the upper bound; cutting it down to a byte would give 44 instead.
  headless::scriptRandom({65, 1280, 960, 300, 5, 7});
  drawOverlay();
  const auto& log = headless::logEntries();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().kind, headless::LogKind::kClear);
  EXPECT_EQ(log.front().colour, 0u);
  EXPECT_EQ(log[1].kind, headless::LogKind::kStartDrawing);
  EXPECT_EQ(log.back().kind, headless::LogKind::kStopDrawing);

  std::vector<headless::LogEntry> noise;
  // The debug overlay is on as well and logs its green lines as text, so the colour has to
  // separate the two.
  for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kText)) {
    if (e.colour == kDarkGreen) noise.push_back(e);
  }
  ASSERT_EQ(noise.size(), 501u);
  // 501 + 19 = 520 texts: a missing map does not suppress the debug lines, and nothing else is
  // written.
  EXPECT_EQ(headless::logOf(headless::LogKind::kText).size(), 501u + engineLines().size());
  // Code first, then x, then y, each inclusive of its upper bound.
  EXPECT_EQ(noise[0].text, "A");
  EXPECT_EQ(noise[0].x, 1280);
  EXPECT_EQ(noise[0].y, 960);
  EXPECT_EQ(noise[1].text, "\xFF");
  EXPECT_EQ(noise[1].x, 5);
  EXPECT_EQ(noise[1].y, 7);
  // Joins every character with its place into one string, so a single comparison covers the whole
  // picture.
  std::string firstPicture;
  for (const headless::LogEntry& e : noise) {
    EXPECT_TRUE(e.transparent);
    EXPECT_EQ(e.text.size(), 1u);
    EXPECT_GE(e.x, 0);
    EXPECT_LE(e.x, 1280);
    EXPECT_GE(e.y, 0);
    EXPECT_LE(e.y, 960);
    firstPicture += e.text + std::to_string(e.x) + "," + std::to_string(e.y) + ";";
  }
  // The next frame draws a new picture.
  headless::clearLog();
  drawOverlay();
  std::string secondPicture;
  for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kText)) {
    if (e.colour == kDarkGreen) {
      secondPicture += e.text + std::to_string(e.x) + "," + std::to_string(e.y) + ";";
    }
  }
  EXPECT_NE(firstPicture, secondPicture);
}

// Noise, debug lines and a bar are all asked for at once, yet the log must stay empty, without
// even a clear or a start of drawing: the pause comes before everything else.
TEST_F(OverlayTest, NothingIsDrawnWhilePaused) {
  engine.gamePaused = 1;
  engine.mapMissing = 1;
  engine.debugOverlay = 1;
  engine.MAXPLAYERS = 1;
  engine.tiles[0].worldFTileShowHP = 1;
  engine.tiles[0].hpMax = 10;
  drawOverlay();
  EXPECT_TRUE(headless::logEntries().empty());
}

}  // namespace
}  // namespace text_test
