// The tools' small game folder.
#include "tests/tools/mini_game.h"

#include <filesystem>

namespace tools_test {

namespace {

// Writes a complete little game to disk and lets tests change it file by file. The constructor
// lays down configuration, one map, three kinds with their images, the walker's frames, a font and
// two sounds; afterwards the write, remove and line methods edit that folder through the
// GameFolder it holds. Tests depend on the exact line positions, sizes and colours written here,
// so a change to them must be carried into the expected findings and pixels.
const char* const kSets[] = {"DEFAULT", "LEFT", "RIGHT", "UP", "DOWN"};
// Every character the level's own texts need: the score line, the pause text, a blank's width
// ('I') and the heart.
constexpr const char* kCharacterList = "SCOREGAMPUDI:0123456789\xC4";

}  // namespace

// root_ is computed from base_, which therefore has to stay declared before it in the class.
MiniGame::MiniGame(const std::string& name) : name_(name), root_(base_.path(name)) {
  std::filesystem::create_directories(root_);
  writeLines("CORE/ini.crc", {"SYSTEMTEXT",    "CORE\\errorcodes.crc",
                              "CODECS",        "CORE\\codecs.crc",
                              "GFX",           "GFX\\",
                              "SIMCORE",       "MAPS\\",
                              "ANIMSYSTEM",    "ANIM\\",
                              "SOUNDPATH",     "SOUND\\",
                              "FONTFUNDAMENT", "FONT\\list.txt",
                              "FONT",          "FONT",
                              "SOURCEWIDTH",   "64",
                              "SOURCEHEIGHT",  "48",
                              "MAXANIMFRAMES", "2",
                              "MAXPLAYERS",    "1",
                              "APPENTRY",      "0"});
  writeLines("CORE/codecs.crc", {"GFXCODEC", "", ".png", "", "SOUNDCODEC", "", ".wav", ""});
  writeLines("CORE/errorcodes.crc", {"#ERROR_INIT_INIT", "the game cannot start"});
  writeLines(kSegment, segmentLines());
  writeLines("GFX/PLAYER.dll",
             {"worldFTileIsActive", "1", "worldFTileIDString", "PLAYER", "worldFTilePlayerID", "1",
              "useWeapon", "DEFAULTBULLET", "worldFTileTransparency", "255"});
  // A pool kind leaves worldFTileIsActive out: a tile without it starts dormant.
  writeLines("GFX/BULLET.dll", {"worldFTileIDString", "DEFAULTBULLET", "worldFTileVELO", "4",
                                "worldFTileTransparency", "255"});
  writeLines("GFX/WALKER.dll", {"worldFTileIsActive", "1", "worldFTileIDString", "WALKER",
                                "animContainer", "WALK", "worldFTileTransparency", "255"});
  // The preview tests look for these colours, for example 35 % of the bullet's 240, 220, 40 as 84,
  // 77, 14.
  writePng("GFX/PLAYER.png", 8, 8, 200, 30, 30);
  writePng("GFX/BULLET.png", 4, 4, 240, 220, 40);
  writePng("GFX/WALKER.png", 8, 8, 30, 30, 200);
  // Two frames for each set, as many as MAXANIMFRAMES allows, in different blues so that a picture
  // shows which frame was drawn.
  for (const char* set : kSets) {
    writePng(std::string("ANIM/WALK/") + set + "/1.png", 8, 8, 40, 60, 220);
    writePng(std::string("ANIM/WALK/") + set + "/2.png", 8, 8, 60, 80, 240);
  }
  base_.writeFont(name_ + "/FONT", kCharacterList,
                  media::encodePngSimple(media::solidPicture(2, 2, 250, 250, 250), 4), ".png");
  writeWav("SOUND/PLING.wav");
  writeWav("SOUND/#L0.wav");
}

// Returns a new vector each time, so callers can cut or extend it freely. After the two offsets
// each record is TILE and 7 lines: kind, "-", x, y, width, height and a closing number. Line n of
// the file is index n - 1.
std::vector<std::string> MiniGame::segmentLines() {
  return {"0",
          "0",  // offsets
          "TILE",
          "PLAYER",
          "-",
          "8",
          "8",
          "16",
          "16",
          "0",  // lines 3-10
          "TILE",
          "BULLET",
          "-",
          "0",
          "0",
          "8",
          "8",
          "0",  // lines 11-18
          "TILE",
          "WALKER",
          "-",
          "40",
          "24",
          "16",
          "16",
          "0",  // lines 19-26
          "ENGINETILEINFOEND"};
}

// base_ resolves paths against its own folder, one level above the game, so the game's name goes
// in front here and in the methods below.
void MiniGame::write(const std::string& relative, const std::string& bytes) const {
  base_.writeFile(name_ + "/" + relative, bytes);
}

void MiniGame::writeLines(const std::string& relative, const std::vector<std::string>& all) const {
  base_.writeLines(name_ + "/" + relative, all);
}

void MiniGame::writePng(const std::string& relative, int32_t width, int32_t height, uint8_t r,
                        uint8_t g, uint8_t b, bool withAlpha) const {
  const media::Picture picture = media::solidPicture(width, height, r, g, b);
  base_.writeFile(name_ + "/" + relative, media::encodePngSimple(picture, withAlpha ? 4 : 3));
}

void MiniGame::writeWav(const std::string& relative) const {
  base_.writeWav(name_ + "/" + relative, 100, 8000);
}

void MiniGame::remove(const std::string& relative) const { base_.remove(name_ + "/" + relative); }

// Undoes writeLines: "a", CR LF, CR LF, "b" gives "a", "" and "b", so blank lines inside keep
// their numbers.
std::vector<std::string> MiniGame::lines(const std::string& relative) const {
  const std::string text = base_.readFile(name_ + "/" + relative);
  std::vector<std::string> out;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') continue;
    if (text[i] == '\n') {
      out.push_back(line);
      line.clear();
    } else {
      line += text[i];
    }
  }
  // Takes a last line without a line end; after a final line end nothing is pending and no extra
  // empty line appears.
  if (!line.empty()) out.push_back(line);
  return out;
}

}  // namespace tools_test
