// The checker's shared state and helpers: paths as the engine resolves them, text files read with
// line numbers, and the findings being collected.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/definition_keys.h"
#include "tools/check/lib/check.h"

namespace check {

// A text file as the engine's line reader splits it (CR, LF or CR LF).
struct TextFile {
  bool opened = false;
  std::string shown;  // path shown in findings
  std::vector<std::string> lines;
};

// One TILE record of a map segment.
struct MapTile {
  std::string name;
  std::string file;  // segment file, as shown
  int32_t line = 0;  // line of the kind name
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// What the definition of one kind name gives, read by the engine's own reader.
struct Kind {
  bool hasDefinition = false;
  std::string definitionFile;  // as shown
  std::string stillImage;      // engine path of the still image
  std::string idString;
  std::string useWeapon;
  int32_t useWeaponLine = 0;
  bool dormant = false;       // starts inactive: free for spawning
  int32_t redormantLine = 0;  // value line of a key that makes the tile dormant (0: none)
  bool stretched = false;
  bool animated = false;
  std::string container;  // animContainer of an animated kind
  int32_t lifeTime = 0;
};

// The configuration values the checks use, as the engine holds them after ini.crc and user.crc.
struct Config {
  std::string GFX, SIMCORE, ANIMSYSTEM, SOUNDPATH, FONT, FONTFUNDAMENT, SYSTEMTEXT, CODECS;
  std::string GFXCODEC, SOUNDCODEC, VERSION;
  int32_t MAXANIMFRAMES = 1;
  int32_t firstMap = 0;
  // Where keys were given: key -> file shown and line of its value.
  std::map<std::string, std::pair<std::string, int32_t>> where;
};

struct Context {
  std::string root;  // the game folder as given, without a trailing "/"
  Report report;
  Config config;
  std::map<int32_t, std::vector<MapTile>> maps;  // checked maps by number, tiles in engine order
  std::map<std::string, Kind> kinds;             // by kind name, for every name a map uses
  std::set<std::string> imagesChecked;           // resolved paths already decoded

  void add(const std::string& file, int32_t line, Severity severity, const std::string& message);
  void error(const std::string& file, int32_t line, const std::string& message) {
    add(file, line, Severity::kError, message);
  }
  void warning(const std::string& file, int32_t line, const std::string& message) {
    add(file, line, Severity::kWarning, message);
  }
  // Where a configuration key was set (file and line), or CORE/ini.crc line 1.
  std::pair<std::string, int32_t> keyPlace(const std::string& key) const;
};

// An engine path (backslashes, relative to the folder the game runs in) as the file system path
// the engine's path rules find, case-insensitive fallback included.
std::string resolveGamePath(const Context& ctx, const std::string& enginePath);
// A resolved path as findings show it: relative to the game folder where it lies inside it.
std::string shownPath(const Context& ctx, const std::string& resolved);
bool isRegularFile(const std::string& resolved);
bool isFolder(const std::string& resolved);
// Reads a text file through the platform's files service, the engine's line splitting.
TextFile readTextFile(const Context& ctx, const std::string& enginePath);

// ---- Values (values.cpp) ----

// Empty when `value` reads cleanly as `type`; otherwise what is wrong and what the engine reads.
std::string valueProblem(definition_keys::ValueType type, const std::string& value);
// A quoted, printable form of a line for messages.
std::string quoted(const std::string& text);

// ---- The checks, in the order checkGameFolder runs them ----
bool checkConfiguration(Context* ctx);  // false when CORE/ini.crc cannot be read
void checkMaps(Context* ctx);
void checkDefinitions(Context* ctx);
void checkMapsReached(Context* ctx);  // after the definitions: exits are found by kind
void checkSpawnPools(Context* ctx);
void checkFont(Context* ctx);
void checkSounds(Context* ctx);

// ---- Images (images.cpp) ----

// Decodes the image at `resolved` once per run: error when it does not decode; with
// `forbidKeyColour`, a warning when it holds pure green pixels. Returns its size (0 x 0 on
// failure) through width and height when given.
bool checkImage(Context* ctx, const std::string& resolved, bool forbidKeyColour,
                const std::string& why, int32_t* width = nullptr, int32_t* height = nullptr);

}  // namespace check

namespace check {

// One key and value record of a two-line record file.
struct KeyedValue {
  std::string key;
  std::string value;
  int32_t keyLine = 0;  // 1-based; the value is on the next line
  bool hasValueLine = true;
};

// Splits a two-line record file as the engine reads it, checks the pairing and the keys against
// `known` and returns the records of known keys up to the first place where the pairing slips.
// Unknown keys are errors when a known key is close to them or `unknownIsError`, else warnings.
// `textKey` tells the keys whose value is text, which may be a key's name.
std::vector<KeyedValue> checkKeyValueFile(Context* ctx, const TextFile& file,
                                          const std::vector<std::string>& known,
                                          bool unknownIsError,
                                          bool (*textKey)(const std::string& key));

}  // namespace check
