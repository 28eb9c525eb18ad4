// Fuzz target: the warnings file. Whatever the file held before (any bytes, any line ends, no line
// end at all), a warning leaves those bytes as they were and adds its nine-line block right after.
#include <cstdint>
#include <string>

#include "core/ENV.h"
#include "core/systemcore.h"
#include "platform/headless/control.h"
#include "tests/fuzz/fuzz_common.h"
#include "tests/support/engine_reset.h"
#include "tests/support/text_shape.h"

namespace {

void fail(bool condition, const char* what) { check(condition, "warnings", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    test_support::resetEngine();
    return true;
  }();
  (void)ready;
  // The input is the file's old content, then after the first NUL byte the warning's text.
  const std::string input = inputBytes(data, size);
  const size_t split = input.find('\0');
  const std::string old = input.substr(0, split);
  const std::string text =
      split == std::string::npos ? "COULD NOT FIND SOUND:" : input.substr(split + 1);
  engine.WARNINGS = std::string(kMemoryFolder) + "CORE\\warnings.log";
  headless::setMemoryFile(engine.WARNINGS, old);
  writeWarning(text);
  const std::string now = headless::memoryFileBytes(engine.WARNINGS);
  fail(now.compare(0, old.size(), old) == 0, "old content changed");
  const std::string block = now.substr(old.size());
  const std::string head = "Warning:\r\nFollowing Situation Caused This Warning:\r\n\r\n";
  fail(block.compare(0, head.size(), head) == 0, "block head");
  const size_t dateEnd = block.find("\r\n", head.size());
  fail(dateEnd != std::string::npos &&
           testsupport::hasShape(block.substr(head.size(), dateEnd - head.size()),
                                 testsupport::kWarningDateShape),
       "date line");
  const std::string tail =
      text +
      "\r\nProgram/Engine Is Continued\r\n"
      "To Awoid Warnings Add Needed File(s) Or Use Correct Path/Data\r\n"
      "This Situation Is NOT Critical, Engine / Application Will Work Fine, But Without The "
      "Missing Data\r\n\r\n";
  fail(block.substr(dateEnd + 2) == tail, "block text and tail");
  fail(headless::liveCount(headless::HandleType::kFile) == 0, "file left open");
  return 0;
}
