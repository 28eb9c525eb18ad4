// Number conversions every module shares.
#include "core/numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

int32_t saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t roundToIntOutsideRange(double value) {
  if (std::isnan(value)) return 0;
  // nearbyint rounds halves to even in the default rounding mode.
  return saturate(std::nearbyint(value));
}

int32_t ceilToInt(double value) { return saturate(std::ceil(value)); }

int32_t parseInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of decimal digits starting at `i`.
size_t digitRun(const std::string& text, size_t i) {
  size_t end = i;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - i;
}

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

float parseReal(const std::string& text) {
  // Only the decimal form counts: sign, digits, decimal point, digits, exponent. Hexadecimal
  // numbers, "inf" and "nan" are not numbers here, so the longest decimal prefix is cut out first
  // and only that goes through the library conversion (which rounds correctly).
  // Leading white space is skipped as the standard conversion does (integers skip only blanks and
  // tabs).
  size_t i = 0;
  while (i < text.size() && isWhiteSpace(text[i])) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t whole = digitRun(text, i);
  i += whole;
  size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    fraction = digitRun(text, i + 1);
    if (whole > 0 || fraction > 0) i += 1 + fraction;
  }
  if (whole == 0 && fraction == 0) return 0.0f;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t exponent = digitRun(text, j);
    if (exponent > 0) i = j + exponent;
  }
  const std::string number = text.substr(start, i - start);
  return std::strtof(number.c_str(), nullptr);
}

int8_t low8(int32_t value) {
  return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu));
}
