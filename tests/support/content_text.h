// The text of the engine's content files, laid out as its readers read them: CR LF lines of key and
// value pairs (configuration, definitions), map segments of TILE records, character lists.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/definition_keys.h"

namespace test_support {

using Pairs = std::vector<std::pair<std::string, std::string>>;
// Definition pairs by the engine's own key table.
using KeyPairs = std::vector<std::pair<definition_keys::DefinitionKey, std::string>>;

// One TILE record of a map segment, in design pixels.
struct MapTile {
  std::string name;
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// Lines joined with CR LF, as the engine's own files are written; a final CR LF ends the last line.
std::string crlfText(const std::vector<std::string>& lines);
// The lines of `text` split at CR LF; a final CR LF ends the last line.
std::vector<std::string> crlfLines(const std::string& text);

// Key and value pairs as alternate lines (configuration and definition files).
std::string pairsText(const Pairs& pairs);

// A segment file holding `tiles` after the two offset lines, ended by the end line.
std::string segmentText(const std::vector<MapTile>& tiles);

// A number as a map segment or definition gives it.
std::string number(float value);

// The same pairs with the keys' names.
Pairs namedPairs(const KeyPairs& pairs);

}  // namespace test_support
