// Date formatting by mask, and platform::formatDate on the local clock.
#include "platform/common/date.h"

#include <cstdio>
#include <string_view>

#include "platform/system.h"

namespace platform::common {

namespace {

constexpr int kTmYearBase = 1900;  // std::tm counts years from 1900
constexpr int kTmMonthBase = 1;    // and months from 0
constexpr int kCentury = 100;

enum class DatePart { kYear4, kYear2, kMonth, kDay, kHour, kMinute, kSecond };

struct MaskToken {
  std::string_view text;
  DatePart part;
};

// Longer tokens first, so that %yyyy is never read as %yy followed by "yy".
constexpr MaskToken kMaskTokens[] = {
    {"%yyyy", DatePart::kYear4}, {"%yy", DatePart::kYear2}, {"%mm", DatePart::kMonth},
    {"%dd", DatePart::kDay},     {"%hh", DatePart::kHour},  {"%ii", DatePart::kMinute},
    {"%ss", DatePart::kSecond},
};

// Pads to at least two digits and does not cut longer values; 16 bytes hold any 32-bit int with
// its sign.
std::string twoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

std::string formatPart(DatePart part, const std::tm& when) {
  const int year = when.tm_year + kTmYearBase;
  switch (part) {
    case DatePart::kYear4:
      return std::to_string(year);
    case DatePart::kYear2:
      // The second remainder keeps years before 0 in range: -5 % 100 is -5, then 95 % 100 gives
      // 95. For 2005 the result is "05".
      return twoDigits(((year % kCentury) + kCentury) % kCentury);
    case DatePart::kMonth:
      return twoDigits(when.tm_mon + kTmMonthBase);
    case DatePart::kDay:
      return twoDigits(when.tm_mday);
    case DatePart::kHour:
      return twoDigits(when.tm_hour);
    case DatePart::kMinute:
      return twoDigits(when.tm_min);
    case DatePart::kSecond:
      return twoDigits(when.tm_sec);
  }
  // Reached only by a value that is none of the enumerators.
  return {};
}

}  // namespace

// Scans the mask once from left to right; replaced text goes straight to `out` and is not scanned
// again. Tokens are case-sensitive.
std::string formatDateFor(const std::string& mask, const std::tm& when) {
  std::string out;
  const std::string_view rest(mask);
  size_t i = 0;
  while (i < rest.size()) {
    bool matched = false;
    if (rest[i] == '%') {
      for (const MaskToken& token : kMaskTokens) {
        // substr stops at the end of the mask, so a cut-off token such as a final "%y" compares
        // unequal and is copied as it stands.
        if (rest.substr(i, token.text.size()) == token.text) {
          out += formatPart(token.part, when);
          i += token.text.size();
          matched = true;
          break;
        }
      }
    }
    // Advances by one byte, so a '%' that starts no token is kept and the scan resumes right after
    // it.
    if (!matched) out += rest[i++];
  }
  return out;
}

}  // namespace platform::common

namespace platform {

std::string formatDate(const std::string& mask) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the caller's struct rather than the static buffer localtime shares between calls.
  localtime_r(&now, &local);
  return common::formatDateFor(mask, local);
}

}  // namespace platform
