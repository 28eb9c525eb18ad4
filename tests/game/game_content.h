// Reads the shipped game folder as the engine would: configuration, maps, definitions, files.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace content_check {

// One tile record of a map segment file.
struct MapTile {
  std::string name;
  int segment = 0;
};

struct GameContent {
  std::string root;                           // the game folder
  std::map<std::string, std::string> config;  // ini.crc key -> value
  std::string imageEnding, soundEnding;       // from the codec file
  std::map<int, std::vector<MapTile>> maps;   // map number -> tiles in engine order
  std::vector<std::string> problems;          // files that cannot be read
};

// The game folder of the source tree.
std::string gameFolder();
// Lines of a text file with CR, LF or CR LF line ends; false when it cannot be read.
bool readLines(const std::string& path, std::vector<std::string>* lines);
// Key and value line pairs of a configuration or tile definition file.
std::map<std::string, std::string> readPairs(const std::vector<std::string>& lines);
// An engine path (backslash sub-paths, relative to the game folder) as a file path.
std::string filePath(const GameContent& game, std::string enginePath);
bool fileExists(const std::string& path);
// True when the file decodes as an image; its size is returned.
bool decodesAsImage(const std::string& path, int* width, int* height);
bool decodesAsSound(const std::string& path);
// Loads configuration, codec file and every map folder named by a number.
GameContent loadGameContent();
// The definition file of a tile name, as key -> value (empty when missing).
std::map<std::string, std::string> readDefinition(const GameContent& game, const std::string& name);

}  // namespace content_check
