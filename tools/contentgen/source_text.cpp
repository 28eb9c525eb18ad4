// Reading the generator's text sources: lines, words, numbers and error reports.
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "contentgen.h"

namespace contentgen {

// Turns text sources into numbered lines split at blanks, and words into numbers. Blank and
// comment lines stay in the list with no words, so readers must test for empty words before
// looking at the first one. Problems are gathered in an error list instead of stopping the run,
// and a failed number leaves the caller's value untouched.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : line) {
    if (ch == ' ' || ch == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Comments start with "//" at the beginning of a line (after blanks); grids may use "#" freely.
std::vector<SourceLine> readSourceLines(const std::string& path, std::vector<std::string>* errors) {
  std::vector<SourceLine> lines;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors->push_back(path + ": cannot be opened");
    return lines;
  }
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    SourceLine l;
    l.file = path;
    l.number = number;
    l.line = text;
    l.words = splitWords(text);
    // Only the words are cleared; the raw text stays for callers that copy lines unchanged.
    if (!l.words.empty() && l.words[0].rfind("//", 0) == 0) l.words.clear();
    lines.push_back(l);
  }
  return lines;
}

void reportError(Sources* src, const SourceLine& at, const std::string& message) {
  src->errors.push_back(at.file + ":" + std::to_string(at.number) + ": " + message);
}

bool parseInt(const std::string& word, int* value) {
  // strtol consumes nothing from an empty word and would otherwise pass it as 0.
  if (word.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not reset it on success, so an old error would reject a
  // good number.
  errno = 0;
  long v = std::strtol(word.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  *value = static_cast<int>(v);
  return true;
}

bool parseFloat(const std::string& word, double* value) {
  if (word.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  if (*end != '\0') return false;
  *value = v;
  return true;
}

}  // namespace contentgen
