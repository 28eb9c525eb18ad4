// The error-code file, fatal errors and the shutdown every exit goes through.
#include <cstdlib>
#include <iterator>

#include "core/ENV.h"
#include "core/systemcore.h"
#include "platform/system.h"

namespace {

constexpr int32_t kErrorKeyCount = static_cast<int32_t>(std::size(kErrorCodeKeys));
// Every code a key fills has its slot in errorTexts, which initEngineState sizes.
static_assert(kErrorKeyCount <= kErrorTextCount);

inline constexpr const char* kErrorBoxTitle = "QUORVEL_CORE ERROR:";
inline constexpr const char* kInfoBoxTitle = "QUORVEL_CORE INFO";
inline constexpr const char* kInfoBoxText =
    "Sorry,Dear User: QUORVEL has to quit, because of the error";

// The process's exit code, whatever the way out.
constexpr int kExitCode = 0;

// The error code a key line fills, or -1 when it is no key.
int32_t findErrorKey(const std::string& line) {
  for (int32_t code = 0; code < kErrorKeyCount; ++code) {
    if (line == kErrorCodeKeys[code]) return code;
  }
  return -1;
}

}  // namespace

void readErrorCodes() {
  const int32_t file = openRecordFile(engine.SYSTEMTEXT);
  if (file == 0) fatalError(kErrorInitInit);
  LineRecord record;
  while (readKeyValueRecord(file, kKeyValueRecordLines, kKeyValueValueLine, &record)) {
    const int32_t code = findErrorKey(record.key);
    if (code >= 0) engine.errorTexts[static_cast<size_t>(code)] = record.value;
  }
  closeRecordFile(file);
}

void fatalError(int8_t code) {
  const bool known = code >= 0 && static_cast<size_t>(code) < engine.errorTexts.size();
  platform::messageBox(kErrorBoxTitle, known ? engine.errorTexts[static_cast<size_t>(code)] : "");
  platform::messageBox(kInfoBoxTitle, kInfoBoxText);
  shutdown();
}

void shutdown() {
  platform::shutdownAll();
  std::exit(kExitCode);
}
