// Code page 1252 to UTF-8, for window titles, message boxes and the system font.
#pragma once

#include <string>

namespace platform::common {

// The UTF-8 form of a code page 1252 text: bytes 0x80..0x9F become the characters the code page
// gives them (the five it leaves open keep their own value as a code point), every other byte the
// code point of its value. Any input converts; NUL bytes are kept.
std::string toUtf8(const std::string& cp1252);

}  // namespace platform::common
