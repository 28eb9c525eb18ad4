// Code page 1252 to UTF-8, for window titles, message boxes and the system font.
#include "platform/common/codepage.h"

#include <array>
#include <cstdint>

namespace platform::common {

namespace {

constexpr uint8_t kFirstWindowsOnly = 0x80;
constexpr uint8_t kLastWindowsOnly = 0x9F;

// Code points of bytes 0x80..0x9F; the five bytes the code page leaves open keep their own value.
constexpr std::array<char32_t, 32> kWindowsOnly = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string toUtf8(const std::string& cp1252) {
  std::string out;
  out.reserve(cp1252.size() * 2);
  for (char c : cp1252) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= kFirstWindowsOnly && byte <= kLastWindowsOnly) {
      appendUtf8(out, kWindowsOnly[byte - kFirstWindowsOnly]);
    } else {
      appendUtf8(out, byte);
    }
  }
  return out;
}

}  // namespace platform::common
