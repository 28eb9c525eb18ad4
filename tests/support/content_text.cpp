// Content file text in the engine's layout.
#include "tests/support/content_text.h"

namespace test_support {

namespace {

constexpr const char* kTileRecordLine = "TILE";
constexpr const char* kSegmentEndLine = "ENGINETILEINFOEND";
constexpr const char* kUnusedField = "unused";  // the record's second line, which nothing reads

}  // namespace

// Every line gets its own ending, so {"a", "b"} gives "a\r\nb\r\n", {""} gives a lone CR LF and an
// empty list gives empty text.
std::string crlfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A final CR LF moves `start` to the text's size and ends the loop, so "a\r\n" gives one line,
  // not an extra empty one. Empty text gives no lines.
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      // An unterminated tail still counts as a line. Only the CR LF pair splits, so a lone CR or
      // LF stays inside its line.
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string pairsText(const Pairs& pairs) {
  std::vector<std::string> lines;
  for (const auto& [key, value] : pairs) {
    lines.push_back(key);
    lines.push_back(value);
  }
  return crlfText(lines);
}

std::string segmentText(const std::vector<MapTile>& tiles) {
  std::vector<std::string> lines = {"0", "0"};
  for (const MapTile& t : tiles) {
    // Eight lines a record, in a fixed order; with two lines before and one after, a single tile
    // makes 11 lines.
    lines.insert(lines.end(), {kTileRecordLine, t.name, kUnusedField, number(t.x), number(t.y),
                               number(t.width), number(t.height), "0"});
  }
  lines.push_back(kSegmentEndLine);
  return crlfText(lines);
}

// std::to_string writes a float with six decimals: 480 becomes "480.000000".
std::string number(float value) { return std::to_string(value); }

Pairs namedPairs(const KeyPairs& pairs) {
  Pairs named;
  for (const auto& [key, value] : pairs) {
    // The key is itself the index into the name table, so it must lie within that table. Order and
    // repeated keys are kept.
    named.emplace_back(definition_keys::kDefinitionKeyNames[key], value);
  }
  return named;
}

}  // namespace test_support
