// Whether a value line reads cleanly as its key's type, by the engine's own number rules.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/numbers.h"
#include "tools/check/lib/context.h"

namespace check {

namespace {

using definition_keys::ValueType;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only blanks and tabs from `pos` on.
bool restIsBlank(const std::string& v, size_t pos) {
  for (; pos < v.size(); ++pos) {
    if (!isBlank(v[pos])) return false;
  }
  return true;
}

// The integer problem, or "": digits after an optional sign, nothing but blanks after them, and
// within 32 bits.
std::string integerProblem(const std::string& v) {
  size_t pos = 0;
  while (pos < v.size() && isBlank(v[pos])) ++pos;
  const bool negative = pos < v.size() && v[pos] == '-';
  if (pos < v.size() && (v[pos] == '+' || v[pos] == '-')) ++pos;
  const size_t digitsStart = pos;
  constexpr int64_t kCap = int64_t{1} << 33;  // past every 32-bit value; keeps the sum bounded
  int64_t magnitude = 0;
  while (pos < v.size() && isDigit(v[pos])) {
    magnitude = std::min(magnitude * 10 + (v[pos] - '0'), kCap);
    ++pos;
  }
  const std::string reads = " (reads as " + std::to_string(parseInt(v)) + ")";
  if (pos == digitsStart || !restIsBlank(v, pos)) {
    return quoted(v) + " is not a whole number" + reads;
  }
  const int64_t limit = negative ? (int64_t{1} << 31) : (int64_t{1} << 31) - 1;
  if (magnitude > limit) return quoted(v) + " does not fit in 32 bits" + reads;
  return "";
}

// A plain decimal number: sign, digits with an optional point and fraction, optional exponent.
std::string realProblem(const std::string& v) {
  size_t pos = 0;
  while (pos < v.size() && isBlank(v[pos])) ++pos;
  if (pos < v.size() && (v[pos] == '+' || v[pos] == '-')) ++pos;
  size_t digits = 0;
  while (pos < v.size() && isDigit(v[pos])) ++pos, ++digits;
  if (pos < v.size() && v[pos] == '.') {
    ++pos;
    while (pos < v.size() && isDigit(v[pos])) ++pos, ++digits;
  }
  if (digits > 0 && pos < v.size() && (v[pos] == 'e' || v[pos] == 'E')) {
    size_t exp = pos + 1;
    if (exp < v.size() && (v[exp] == '+' || v[exp] == '-')) ++exp;
    if (exp < v.size() && isDigit(v[exp])) {
      pos = exp;
      while (pos < v.size() && isDigit(v[pos])) ++pos;
    }
  }
  char read[32];
  std::snprintf(read, sizeof read, "%g", static_cast<double>(parseReal(v)));
  const std::string reads = std::string(" (reads as ") + read + ")";
  if (digits == 0 || !restIsBlank(v, pos)) return quoted(v) + " is not a number" + reads;
  return "";
}

}  // namespace

std::string valueProblem(ValueType type, const std::string& value) {
  switch (type) {
    case ValueType::kInteger:
    case ValueType::kIntegerAsReal:
      return integerProblem(value);
    case ValueType::kByte: {
      std::string problem = integerProblem(value);
      if (!problem.empty()) return problem;
      const int32_t read = parseInt(value);
      if (read < -128 || read > 127) {
        return quoted(value) + " does not fit in 8 bits (reads as " + std::to_string(low8(read)) +
               ")";
      }
      return "";
    }
    case ValueType::kReal:
    case ValueType::kRealRounded:
      return realProblem(value);
    case ValueType::kText:
      return "";
  }
  return "";
}

}  // namespace check
