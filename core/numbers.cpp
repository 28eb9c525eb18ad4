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

int32_t roundToInt(double value) {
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

float parseReal(const std::string& text) {
  // strtof stops at the first NUL; the text before it is what counts.
  const char* start = text.c_str();
  char* end = nullptr;
  float value = std::strtof(start, &end);
  if (end == start) return 0.0f;
  return value;
}

int8_t low8(int32_t value) {
  return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu));
}
