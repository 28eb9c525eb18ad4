// Number conversions every module shares: float to integer, and the engine's text-to-number rules.
#pragma once

#include <cstdint>
#include <string>

// Nearest integer, halves to the even neighbour, saturating at the int32 limits; NaN gives 0.
// Inline, as the per-tile loops call it several times a tile: inside the int32 range, adding and
// taking away 1.5 * 2^52 rounds the value by the processor's own rounding (to nearest, halves to
// even) without a library call; the rest goes to roundToIntOutsideRange.
int32_t roundToIntOutsideRange(double value);
inline int32_t roundToInt(double value) {
  constexpr double kRounder = 6755399441055744.0;
  if (value > -2147483648.5 && value < 2147483647.5) {
    return static_cast<int32_t>((value + kRounder) - kRounder);
  }
  return roundToIntOutsideRange(value);
}

// Smallest integer not below `value`, saturating at the int32 limits; NaN gives 0.
int32_t ceilToInt(double value);

// The engine's integer reading: blanks and tabs skipped, an optional sign, then decimal digits up
// to the first other character; 0 without digits. Too many digits wrap around modulo 2^32.
int32_t parseInt(const std::string& text);

// The engine's real reading: the standard decimal conversion of the text's start (blanks and tabs
// skipped, then an optional sign, digits, a decimal point, digits and an exponent); 0.0 when it
// starts with no number. Hexadecimal, "inf" and "nan" are not numbers. Too large a number gives an
// infinity, as the standard conversion does.
float parseReal(const std::string& text);

// The low 8 bits of an integer, as a signed 8-bit value (200 reads as -56).
int8_t low8(int32_t value);
