// Headless system service: decoders, shutdown, the settable clock, random numbers, message boxes.
#include "platform/system.h"

#include <cmath>
#include <cstdio>

#include "platform/headless/state.h"

namespace headless {

namespace {

// Adds milliseconds the way a 32-bit tick counter does: wrapping, never undefined.
int32_t addTicks(int32_t ticks, int32_t ms) {
  return static_cast<int32_t>(static_cast<uint32_t>(ticks) + static_cast<uint32_t>(ms));
}

// A uniform number in 0..n (n > 0) from the generator, by rejection so no value is favoured.
int32_t uniformUpTo(std::mt19937& generator, int32_t n) {
  constexpr uint64_t kOutcomes = uint64_t{1} << 32;  // mt19937 gives 32-bit words
  const uint64_t range = static_cast<uint64_t>(n) + 1;
  const uint64_t limit = kOutcomes - kOutcomes % range;
  for (;;) {
    const uint64_t word = generator();
    if (word < limit) return static_cast<int32_t>(word % range);
  }
}

}  // namespace

void setTicks(int32_t ms) { clockTicks = ms; }

void advanceTicks(int32_t ms) { clockTicks = addTicks(clockTicks, ms); }

int64_t sleptMs() { return state().slept; }

void seedRandom(uint32_t seed) {
  state().generator.seed(seed);
  state().randomScript.clear();
}

void scriptRandom(const std::vector<int32_t>& values) {
  state().randomScript.insert(state().randomScript.end(), values.begin(), values.end());
}

void setAvailableVideoMemory(int64_t bytes) { state().videoMemory = bytes; }

}  // namespace headless

namespace platform {

using headless::state;

void registerDecoders() { state().decodersRegistered = true; }

void shutdownAll() {
  headless::releaseEverything();
  headless::LogEntry entry;
  entry.kind = headless::LogKind::kShutdown;
  headless::appendLog(entry);
}

int32_t ticks() { return headless::clockTicks; }

void sleepMs(int32_t ms) {
  if (ms <= 0) return;
  state().slept += ms;
  headless::advanceTicks(ms);
}

int32_t randomInt(int32_t n) {
  if (n <= 0) return 0;
  auto& script = state().randomScript;
  if (!script.empty()) {
    const int32_t value = script.front();
    script.pop_front();
    return headless::clampInt(value, 0, n);
  }
  return headless::uniformUpTo(state().generator, n);
}

float arcTan(float x) { return std::atan(x); }

// Never blocks: the box is logged and its title and text go to standard error, one line each.
void messageBox(const std::string& title, const std::string& text) {
  headless::LogEntry entry;
  entry.kind = headless::LogKind::kMessageBox;
  entry.title = title;
  entry.text = text;
  headless::appendLog(entry);
  const std::string lines = title + "\n" + text + "\n";
  std::fwrite(lines.data(), 1, lines.size(), stderr);
  std::fflush(stderr);
}

void writeStandardError(const std::string& line) {
  headless::LogEntry entry;
  entry.kind = headless::LogKind::kStandardError;
  entry.text = line;
  headless::appendLog(entry);
  const std::string report = line + "\n";
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
