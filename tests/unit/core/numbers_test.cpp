// The shared number conversions: integer, real and 8-bit reading, rounding.
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

// Checks the text, 8-bit and rounding conversions against tables of written-out results, then
// compares roundToInt with std::nearbyint on random values. Integer text is read as blanks, one
// sign and digits up to the first other character, so "+-5" gives 0, and values past the range
// wrap modulo 2^32. The tests share no state, and a failure names its input.
TEST(ParseInt, ReadsBlanksSignDigitsAndWraps) {
  const struct {
    // A std::string with an explicit length can carry a zero byte, where parsing stops and yields
    // 12. The literal is split because \034 would be one octal escape.
    std::string text;
    int32_t expected;
  } cases[] = {
      {"42", 42},
      {"  \t-17xyz", -17},
      {"+8", 8},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"+-5", 0},
      {"\n5", 0},
      {"32.7", 32},
      {"2147483648", -2147483647 - 1},
      {"4294967297", 1},
      {"-2147483649", 2147483647},
      {std::string("12\0"
                   "34",
                   5),
       12},
  };
  for (const auto& c : cases) EXPECT_EQ(parseInt(c.text), c.expected) << "text: " << c.text;
}

TEST(ParseReal, StandardDecimalFormOnly) {
  const struct {
    std::string text;
    float expected;
  } cases[] = {
      {"0.5", 0.5f}, {" -1.5e2", -150.0f}, {"\t2.25", 2.25f}, {".5", 0.5f},    {"5.", 5.0f},
      {"1e", 1.0f},  {"1e+", 1.0f},        {"3E-1x", 0.3f},   {"1,5", 1.0f},   {"+7", 7.0f},
      {".", 0.0f},   {"-", 0.0f},          {"", 0.0f},        {"abc", 0.0f},   {"0x10", 0.0f},
      {"inf", 0.0f}, {"nan", 0.0f},        {"-.e5", 0.0f},    {"\f1.5", 1.5f}, {"\v2", 2.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(parseReal(c.text), c.expected) << "text: " << c.text;
  EXPECT_TRUE(std::isinf(parseReal("1e99")));
}

// The low eight bits are read as signed: 300 - 256 = 44, 200 - 256 = -56 and -129 + 256 = 127.
TEST(Low8, KeepsLowBitsSigned) {
  const struct {
    int32_t value;
    int8_t expected;
  } cases[] = {{256, 0}, {300, 44}, {200, -56}, {127, 127}, {-1, -1}, {-129, 127}};
  for (const auto& c : cases) EXPECT_EQ(low8(c.value), c.expected) << "value: " << c.value;
}

// 0.49999999999999994 is the case that adding 0.5 and rounding down would get wrong: the sum
// becomes 1.0 in double arithmetic.
TEST(Rounding, HalvesToEvenCeilingAndSaturation) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double value;
    int32_t nearest;
    int32_t up;
  } cases[] = {
      {0.5, 0, 1},
      {1.5, 2, 2},
      {2.5, 2, 3},
      {-0.5, 0, 0},
      {-1.1, -1, -1},
      {1.1, 1, 2},
      {nan, 0, 0},
      {1e20, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
      {-1e20, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
      {0.49999999999999994, 0, 1},
      {2147483646.5, 2147483646, 2147483647},
      {2147483647.4, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
      {2147483647.5, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
      {-2147483647.5, -2147483648, -2147483647},
      {-2147483648.5, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
      {-2147483649.0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roundToInt(c.value), c.nearest) << "value: " << c.value;
    EXPECT_EQ(ceilToInt(c.value), c.up) << "value: " << c.value;
  }
}

// Random values of every size, many of them halves, against the library's rounding.
TEST(Rounding, NearestMatchesTheLibraryOverTheRange) {
  std::mt19937_64 random(7);
  // The exponent is drawn evenly, so sizes run from 2^-34 to 2^34 and some lie beyond the int32_t
  // range.
  std::uniform_real_distribution<double> magnitude(-34.0, 34.0);
  for (int i = 0; i < 200000; ++i) {
    const double size = std::exp2(magnitude(random));
    double value = (random() & 1) != 0 ? size : -size;
    if (i % 3 == 0) value = std::floor(value) + 0.5;
    const double nearest = std::nearbyint(value);
    // The limits are tested before the cast, since converting an out-of-range double to int32_t is
    // undefined.
    const int32_t expected = nearest >= 2147483647.0    ? std::numeric_limits<int32_t>::max()
                             : nearest <= -2147483648.0 ? std::numeric_limits<int32_t>::min()
                                                        : static_cast<int32_t>(nearest);
    ASSERT_EQ(roundToInt(value), expected) << "value: " << value;
  }
}
