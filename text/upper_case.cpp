// Upper-casing of code page 1252 texts, for the screen texts drawn with the bitmap font.
#include <cstdint>
#include <string>

#include "text/TEXT_ENGINE.h"

namespace {

// Code page 1252 case mapping beyond ASCII.
constexpr uint8_t kFirstAccentedSmall = 0xE0;  // a with grave
constexpr uint8_t kDivisionSign = 0xF7;        // not a letter
constexpr uint8_t kSmallYDiaeresis = 0xFF;
constexpr uint8_t kCapitalYDiaeresis = 0x9F;
constexpr uint8_t kCaseOffset = 0x20;

}  // namespace

std::string upperCase1252(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    const uint8_t code = static_cast<uint8_t>(c);
    if (code >= 'a' && code <= 'z') {
      c = static_cast<char>(code - kCaseOffset);
    } else if (code == kSmallYDiaeresis) {
      c = static_cast<char>(kCapitalYDiaeresis);
    } else if (code >= kFirstAccentedSmall && code != kDivisionSign) {
      c = static_cast<char>(code - kCaseOffset);
    }
  }
  return result;
}
