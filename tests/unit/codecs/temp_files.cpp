// The codec tests' temporary folders.
#include <stdlib.h>

#include <filesystem>

#include "tests/unit/codecs/codec_fixtures.h"

namespace codec_test {

std::string makeTempFolder() {
  // The six X characters must end the name, as mkdtemp requires.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-codecs-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

void removeFolder(const std::string& folder) {
  std::error_code ignored;
  // Skips the empty name that makeTempFolder returns on failure; removal errors are dropped.
  if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

}  // namespace codec_test
