// Matching a text against a shape in which '#' stands for any decimal digit (dates, times).
#pragma once

#include <string>

namespace testsupport {

// The date line the engine writes at the head of each warnings block.
inline constexpr const char* kWarningDateShape = "QUORVEL WARNING:DATE:####,##,##  TIME:##:##:##";

// True when `line` has the shape of `shape`: as long, with a digit wherever `shape` has '#' and
// the same character everywhere else.
inline bool hasShape(const std::string& line, const std::string& shape) {
  if (line.size() != shape.size()) return false;
  for (size_t i = 0; i < line.size(); ++i) {
    const bool digit = line[i] >= '0' && line[i] <= '9';
    if (shape[i] == '#' ? !digit : line[i] != shape[i]) return false;
  }
  return true;
}

}  // namespace testsupport
