// Text content: tile definition files, configuration, codec and error-code files, the copyright
// text.
#include <algorithm>

#include "content/definition_keys.h"
#include "contentgen.h"

namespace contentgen {

namespace {

// Every key the tile definition reader knows; a definition source using another is an error.
bool isDefinitionKey(const std::string& word) {
  for (const char* name : definition_keys::kDefinitionKeyNames) {
    if (word == name) return true;
  }
  return false;
}

// The text after the first word of a line, blanks inside kept.
std::string valueAfterKey(const SourceLine& l) {
  size_t pos = l.line.find(l.words[0]) + l.words[0].size();
  // Only one blank is the separator; further blanks belong to the value. A key with nothing after
  // it gives an empty value.
  if (pos < l.line.size() && (l.line[pos] == ' ' || l.line[pos] == '\t')) ++pos;
  return pos < l.line.size() ? l.line.substr(pos) : std::string();
}

std::string valueAfterTwoWords(const SourceLine& l) {
  // The second word is searched for only past the first, since a short key can also occur inside
  // it: in "ini i 5", the key must not match the start of "ini".
  size_t pos = l.line.find(l.words[1], l.line.find(l.words[0]) + l.words[0].size());
  pos += l.words[1].size();
  if (pos < l.line.size() && l.line[pos] == ' ') ++pos;
  return pos < l.line.size() ? l.line.substr(pos) : std::string();
}

// Turns an engine path with backslashes into a path below the game folder.
std::string gamePath(const Sources& src, std::string enginePath) {
  std::replace(enginePath.begin(), enginePath.end(), '\\', '/');
  return src.gameDir + "/" + enginePath;
}

}  // namespace

// Reads all definitions into memory first, then writes one text file for each, with keys and
// values on alternating lines. Errors are recorded along the way and do not hold back the
// definitions that were read.
void writeDefinitions(Sources* src) {
  std::vector<SourceLine> lines = readSourceLines(src->sourceDir + "/defs.txt", &src->errors);
  // Adding entries to a map does not move existing ones, so `current` stays valid while others are
  // inserted. The pairs sit in a vector because their order is the order written.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> defs;
  std::vector<std::pair<std::string, std::string>>* current = nullptr;
  for (const SourceLine& l : lines) {
    if (l.words.empty()) continue;
    if (l.words[0] == "def") {
      if (l.words.size() != 2 && !(l.words.size() == 4 && l.words[2] == "like")) {
        reportError(src, l, "expected: def NAME [like OTHER]");
        // Keys below a malformed head are then reported instead of landing in the previous
        // definition.
        current = nullptr;
        continue;
      }
      // Reading goes on in the same entry, so later keys replace or extend what the first one set.
      if (defs.count(l.words[1]) != 0) reportError(src, l, "definition given twice");
      current = &defs[l.words[1]];
      if (l.words.size() == 4) {
        // The base must come earlier in the file. Its pairs are copied as they stand now, so later
        // changes to the base do not reach this definition.
        auto base = defs.find(l.words[3]);
        if (base == defs.end()) {
          reportError(src, l, "unknown base definition " + l.words[3]);
        } else {
          *current = base->second;
        }
      }
      continue;
    }
    if (current == nullptr) {
      reportError(src, l, "key outside a definition");
      continue;
    }
    if (!isDefinitionKey(l.words[0])) {
      reportError(src, l, "unknown definition key " + l.words[0]);
      continue;
    }
    std::string value = valueAfterKey(l);
    // Keeps each key once. An overridden key holds the position it had in the base, and a key
    // repeated within a definition takes the last value.
    auto same = std::find_if(current->begin(), current->end(),
                             [&](const auto& kv) { return kv.first == l.words[0]; });
    if (same != current->end()) {
      same->second = value;  // a derived definition overrides its base's value
    } else {
      current->push_back({l.words[0], value});
    }
  }
  for (const auto& [name, pairs] : defs) {
    std::vector<std::string> out;
    for (const auto& [key, value] : pairs) {
      out.push_back(key);
      out.push_back(value);
    }
    if (!writeTextFile(src->gameDir + "/GFX/" + name + ".dll", out)) {
      src->errors.push_back("cannot write the definition of " + name);
    }
  }
}

void writeConfiguration(Sources* src) {
  std::vector<SourceLine> lines = readSourceLines(src->sourceDir + "/config.txt", &src->errors);
  std::vector<std::string> ini, codec, errors;
  std::string codecPath, errorPath;
  for (const SourceLine& l : lines) {
    if (l.words.empty()) continue;
    // Two words are enough: a key without a value is stored with an empty one.
    if (l.words.size() < 2) {
      reportError(src, l, "expected: ini|codec|error KEY VALUE");
      continue;
    }
    std::string value = valueAfterTwoWords(l);
    if (l.words[0] == "ini") {
      ini.push_back(l.words[1]);
      ini.push_back(value);
      // The ini file keeps the path as written, with its backslashes; only the copy used for
      // writing goes through gamePath.
      if (l.words[1] == "CODECS") codecPath = value;
      if (l.words[1] == "SYSTEMTEXT") errorPath = value;
      if (l.words[1] == "SOURCEWIDTH") parseInt(value, &src->designWidth);
      if (l.words[1] == "SOURCEHEIGHT") parseInt(value, &src->designHeight);
    } else if (l.words[0] == "codec") {
      // Four-line records: key, a line the reader skips, value, a line the reader skips.
      codec.insert(codec.end(), {l.words[1], "", value, ""});
    } else if (l.words[0] == "error") {
      errors.push_back(l.words[1]);
      errors.push_back(value);
    } else {
      reportError(src, l, "unknown configuration line " + l.words[0]);
    }
  }
  // Both paths are needed as output names, so nothing has been written when this returns.
  if (codecPath.empty() || errorPath.empty()) {
    src->errors.push_back("config.txt must set CODECS and SYSTEMTEXT");
    return;
  }
  if (src->designWidth < 1 || src->designHeight < 1) {
    src->errors.push_back("config.txt must set SOURCEWIDTH and SOURCEHEIGHT to whole pixels");
    return;
  }
  // The chain stops at the first failure, so the files after it are not attempted.
  bool ok = writeTextFile(src->gameDir + "/CORE/ini.crc", ini) &&
            writeTextFile(gamePath(*src, codecPath), codec) &&
            writeTextFile(gamePath(*src, errorPath), errors);
  std::vector<SourceLine> text = readSourceLines(src->sourceDir + "/copyright.txt", &src->errors);
  std::vector<std::string> copyright;
  for (const SourceLine& l : text) copyright.push_back(l.line);
  ok = writeTextFile(src->gameDir + "/CORE/copyright", copyright) && ok;
  if (!ok) src->errors.push_back("cannot write the configuration files");
}

}  // namespace contentgen
