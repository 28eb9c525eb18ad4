// Reading the shipped game folder for the content checks.
#include "game_content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/codecs/audio.h"
#include "platform/codecs/image.h"

namespace content_check {

namespace {

constexpr int kSegmentFiles = 25;  // a map folder holds segment files "0" to "24"
// Lines that follow the TILE marker in one record; the tile's name is the first of them and the
// other six are skipped.
constexpr int kTileRecordLines = 7;

bool readBytes(const std::string& path, std::vector<uint8_t>* bytes) {
  // Binary mode keeps CR and LF bytes as they are, since readLines splits on them itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Appends to the tiles already gathered for the map. A segment file that cannot be read adds
// nothing and is not noted as a problem.
void readSegment(GameContent* game, const std::string& path, int segment,
                 std::vector<MapTile>* tiles) {
  std::vector<std::string> lines;
  if (!readLines(path, &lines)) return;
  for (size_t i = 2; i < lines.size(); ++i) {
    if (lines[i] == "ENGINETILEINFOEND") return;
    if (lines[i] != "TILE") continue;
    // The marker at i needs index i + 7 to exist: in a file of 10 lines a marker at index 2 passes
    // (9 < 10), one at index 3 is cut short.
    if (i + kTileRecordLines >= lines.size()) {
      game->problems.push_back(path + ": tile record cut short");
      return;
    }
    tiles->push_back({lines[i + 1], segment});
    // Stops on the record's last line and the loop's own step moves past it, so a field that
    // happens to read TILE is not taken for a marker.
    i += kTileRecordLines;
  }
}

}  // namespace

std::string gameFolder() { return std::string(QUORVEL_SOURCE_DIR) + "/game"; }

bool readLines(const std::string& path, std::vector<std::string>* lines) {
  std::vector<uint8_t> bytes;
  if (!readBytes(path, &bytes)) return false;
  lines->clear();
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char ch = static_cast<char>(bytes[i]);
    if (ch == '\r' || ch == '\n') {
      lines->push_back(line);
      line.clear();
      // CR LF counts as one line end. Taken as two, it would add an empty line after each line and
      // shift the pairs readPairs builds.
      if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += ch;
    }
  }
  if (!line.empty()) lines->push_back(line);
  return true;
}

std::map<std::string, std::string> readPairs(const std::vector<std::string>& lines) {
  std::map<std::string, std::string> pairs;
  // An odd last line has no value and is dropped; a repeated key keeps its last value.
  for (size_t i = 0; i + 1 < lines.size(); i += 2) pairs[lines[i]] = lines[i + 1];
  return pairs;
}

std::string filePath(const GameContent& game, std::string enginePath) {
  std::replace(enginePath.begin(), enginePath.end(), '\\', '/');
  return game.root + "/" + enginePath;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool decodesAsImage(const std::string& path, int* width, int* height) {
  std::vector<uint8_t> bytes;
  codecs::Image image;
  std::string error;
  if (!readBytes(path, &bytes) ||
      !codecs::decodeImage(bytes.data(), bytes.size(), path, &image, &error)) {
    return false;
  }
  *width = image.width;
  *height = image.height;
  return true;
}

bool decodesAsSound(const std::string& path) {
  std::vector<uint8_t> bytes;
  codecs::Sound sound;
  std::string error;
  return readBytes(path, &bytes) && codecs::decodeSound(bytes.data(), bytes.size(), &sound, &error);
}

GameContent loadGameContent() {
  GameContent game;
  game.root = gameFolder();
  std::vector<std::string> lines;
  if (!readLines(game.root + "/CORE/ini.crc", &lines)) {
    game.problems.push_back("CORE/ini.crc cannot be read");
    return game;
  }
  game.config = readPairs(lines);
  std::vector<std::string> codec;
  if (readLines(filePath(game, game.config["CODECS"]), &codec)) {
    // Records are four lines long with the ending in the third. Testing i + 2 lets the last record
    // lack its fourth line: with 7 lines, both 0 and 4 are read.
    for (size_t i = 0; i + 2 < codec.size(); i += 4) {
      if (codec[i] == "GFXCODEC") game.imageEnding = codec[i + 2];
      if (codec[i] == "SOUNDCODEC") game.soundEnding = codec[i + 2];
    }
  } else {
    game.problems.push_back("the codec file cannot be read");
  }
  std::error_code ec;
  std::string mapsRoot = filePath(game, game.config["SIMCORE"]);
  // With the error code, a missing folder gives an empty walk instead of an exception, and the
  // check for empty maps below reports it.
  for (const auto& entry : std::filesystem::directory_iterator(mapsRoot, ec)) {
    std::string folder = entry.path().filename().string();
    if (!entry.is_directory() || folder.empty() ||
        !std::all_of(folder.begin(), folder.end(), ::isdigit)) {
      continue;
    }
    // The entry is made even when no segment file can be read, so such a folder still counts as a
    // map.
    std::vector<MapTile>& tiles = game.maps[std::stoi(folder)];
    // Counting up by number keeps segment 2 before segment 10, which the order of a folder listing
    // would not promise.
    for (int s = 0; s < kSegmentFiles; ++s) {
      readSegment(&game, entry.path().string() + "/" + std::to_string(s), s, &tiles);
    }
  }
  if (game.maps.empty()) game.problems.push_back("no map folder under " + mapsRoot);
  return game;
}

std::map<std::string, std::string> readDefinition(const GameContent& game,
                                                  const std::string& name) {
  std::vector<std::string> lines;
  // The name is joined straight onto the GFX value, so that value has to bring its own trailing
  // separator. A configuration without GFX throws here, unlike a missing definition file.
  if (!readLines(filePath(game, game.config.at("GFX") + name + ".dll"), &lines)) return {};
  return readPairs(lines);
}

}  // namespace content_check
