// Fuzz target: code-page 1252 to UTF-8 conversion of content text. The output must be valid UTF-8
// of one character per input byte that decodes back to the input.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/codepage.h"
#include "tests/fuzz/fuzz_common.h"

namespace {

void fail(bool condition, const char* what) { check(condition, "codepage", what); }

// The code page's byte for each code point below 0x10000 (every one it has), -1 for the others.
std::vector<int16_t> makeByteTable() {
  std::vector<int16_t> table(0x10000, -1);
  for (int code = 0; code < 0x100; ++code) {
    if (code < 0x80 || code >= 0xA0) table[code] = static_cast<int16_t>(code);
  }
  static const std::array<char32_t, 32> windowsOnly = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  for (size_t i = 0; i < windowsOnly.size(); ++i) {
    table[windowsOnly[i]] = static_cast<int16_t>(0x80 + i);
  }
  return table;
}

int byteOf(char32_t code) {
  static const std::vector<int16_t> table = makeByteTable();
  return code < table.size() ? table[code] : -1;
}

// Decodes one UTF-8 character at `at` (shortest form, at most three bytes); false when invalid.
bool decodeOne(const std::string& text, size_t* at, char32_t* code) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(*at);
  size_t length = 0;
  if (lead < 0x80) {
    *code = lead;
    length = 1;
  } else if ((lead & 0xE0) == 0xC0) {
    *code = lead & 0x1F;
    length = 2;
  } else if ((lead & 0xF0) == 0xE0) {
    *code = lead & 0x0F;
    length = 3;
  } else {
    return false;
  }
  if (*at + length > text.size()) return false;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(*at + i) & 0xC0) != 0x80) return false;
    *code = (*code << 6) | (byte(*at + i) & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800};
  if (*code < smallest[length]) return false;  // an overlong form
  *at += length;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = inputBytes(data, size);
  const std::string utf8 = platform::common::toUtf8(input);
  std::string back;
  size_t at = 0;
  while (at < utf8.size()) {
    char32_t code = 0;
    fail(decodeOne(utf8, &at, &code), "valid UTF-8");
    const int b = byteOf(code);
    fail(b >= 0, "a character of the code page");
    back.push_back(static_cast<char>(b));
  }
  fail(back == input, "decodes back to the input");
  return 0;
}
