// Date masks formatted for a fixed time.
#include "platform/common/date.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares formatDateFor with literal strings for two hand-built times, so the results do not
// depend on the clock. fixedTime shifts calendar numbers to what std::tm holds, years since 1900
// and months from 0, so 2024 and 5 become 124 and 4. Fields it does not set stay zero.
std::tm fixedTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  return when;
}

TEST(FormatDate, ReplacesEveryTokenAndCopiesTheRest) {
  const std::tm may = fixedTime(2024, 5, 15, 9, 5, 3);
  struct Case {
    std::string mask;
    std::string expected;
  };
  const Case cases[] = {
      {"%yyyy,%mm,%dd  TIME:%hh:%ii:%ss", "2024,05,15  TIME:09:05:03"},
      {"%yy", "24"},
      {"%yyy", "24y"},  // the long year needs all four letters
      {"%yyyyyy", "2024yy"},
      {"%%dd", "%15"},
      {"%x%mm%", "%x05%"},
      {"%YYYY %MM", "%YYYY %MM"},  // tokens are lower case
      {"no tokens", "no tokens"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::common::formatDateFor(c.mask, may), c.expected) << c.mask;

  // The year 2007 has to give 07, not 7: the short year is padded too.
  const std::tm evening = fixedTime(2007, 12, 1, 23, 59, 58);
  EXPECT_EQ(platform::common::formatDateFor("%yy/%mm/%dd %hh:%ii:%ss", evening),
            "07/12/01 23:59:58");
}

}  // namespace
