// Fuzz target: the line-record reader and the configuration, codec and error-code readers over
// arbitrary file bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ENV.h"
#include "core/line_records.h"
#include "core/numbers.h"
#include "core/systemcore.h"
#include "platform/headless/control.h"

namespace {

// Every reader gets the same bytes; the record sizes cover every engine text file and odd ones.
constexpr int32_t kRecordSizes[] = {0, 1, 2, 3, 4, 7};

std::string gFolder;

void removeFolder() { std::filesystem::remove_all(gFolder); }

// A private game folder as the current directory, removed when the run ends.
std::string makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-fuzz-config-XXXXXX");
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  gFolder = pattern;
  std::filesystem::current_path(gFolder);
  std::filesystem::create_directory(gFolder + "/CORE");
  std::atexit(removeFolder);
  return gFolder;
}

void writeBytes(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = makeFolder();
  const std::string input = folder + "/CORE/user.crc";
  writeBytes(input, data, size);

  headless::resetHeadless();
  initEngineState();
  for (int32_t lines : kRecordSizes) {
    // The value line runs from outside the record (-1) to past its end.
    std::vector<LineRecord> records;
    if (!readRecordFile(input, lines, lines - 2, &records)) std::abort();
  }
  // The user configuration reads and applies records exactly as ini.crc does, without writing the
  // session log to a path taken from the input.
  readUserConfig();
  readCodecFile(input);
  engine.SYSTEMTEXT = input;
  readErrorCodes();
  if (engine.errorTexts.size() != static_cast<size_t>(kErrorTextCount)) std::abort();
  if (engine.MATRIXSIZE > engine.matrixSizeMax) std::abort();
  if (engine.multitaskDelay < 0) std::abort();

  const std::string text(reinterpret_cast<const char*>(data), size);
  parseInt(text);
  parseReal(text);
  return 0;
}
