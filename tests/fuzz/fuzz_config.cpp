// Fuzz target: the line-record reader and the configuration, codec and error-code readers over
// arbitrary file bytes, read from memory.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "core/ENV.h"
#include "core/line_records.h"
#include "core/numbers.h"
#include "core/systemcore.h"
#include "platform/headless/control.h"
#include "tests/fuzz/fuzz_common.h"
#include "tests/support/engine_reset.h"

namespace {

// Every reader gets the same bytes; the record sizes cover every engine text file and odd ones.
constexpr int32_t kRecordSizes[] = {0, 1, 2, 3, 4, 7};

void fail(bool condition, const char* what) { check(condition, "config", what); }

// The engine's defaults, made once: every run starts from a copy of them. The tile array and the
// glyph table stay empty: no configuration reader touches them, and copying them on every run
// would cost more than the readers do.
const EngineState& defaults() {
  static const EngineState state = [] {
    test_support::resetEngine();
    engine.engineBasePath = kMemoryFolder;
    engine.tiles.clear();
    engine.fontGlyphs.clear();
    return engine;
  }();
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine = defaults();
  const std::string input = engine.engineBasePath + "user.crc";
  headless::setMemoryFile(input, inputBytes(data, size));
  // One record size per run, chosen by the first byte; the value line runs from outside the
  // record (-1) to past its end.
  const int32_t lines = kRecordSizes[size > 0 ? data[0] % std::size(kRecordSizes) : 0];
  const int32_t file = openRecordFile(input);
  fail(file != 0, "record file opens");
  LineRecord record;
  while (readKeyValueRecord(file, lines, lines - 2, &record)) continue;
  closeRecordFile(file);
  // The user configuration reads and applies records exactly as ini.crc does, without writing the
  // session log to a path taken from the input.
  readUserConfig();
  readCodecFile(input);
  engine.SYSTEMTEXT = input;
  readErrorCodes();
  fail(engine.errorTexts.size() == static_cast<size_t>(kErrorTextCount), "error text count");
  fail(engine.MATRIXSIZE <= engine.matrixSizeMax, "matrix size");
  fail(engine.multitaskDelay >= 0, "frame delay");
  fail(headless::liveCount(headless::HandleType::kFile) == 0, "file left open");

  const std::string text = inputBytes(data, size);
  parseInt(text);
  parseReal(text);
  return 0;
}
