// Fuzz target: the image size probe, which reads as few leading bytes of a file as its format
// allows (growing the read for JPEG and TIFF). For a file shorter than the first read it must tell
// exactly what the header reader tells from all of the file's bytes.
#include <cstdint>
#include <string>

#include "platform/codecs/image.h"
#include "platform/headless/control.h"
#include "tests/fuzz/fuzz_common.h"

namespace {

// The probe's first read; every input of the fuzzer's usual lengths fits in it.
constexpr size_t kFirstProbeBytes = size_t{64} * 1024;
// The name's ending is the hint for TGA, which has no signature.
constexpr const char* kEndings[] = {".png", ".jpg", ".tif", ".tga", ".TGA", ""};

void fail(bool condition, const char* what) { check(condition, "image probe", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string path =
      std::string(kMemoryFolder) + "image" + kEndings[data[0] % std::size(kEndings)];
  const std::string bytes = inputBytes(data + 1, size - 1);
  headless::setMemoryFile(path, bytes);
  int32_t width = -1, height = -1;
  const bool probed = codecs::readImageFileSize(path, &width, &height);
  if (probed) fail(width > 0 && height > 0, "probed size positive");
  if (bytes.size() < kFirstProbeBytes) {
    int32_t headerWidth = -1, headerHeight = -1;
    const bool sized = codecs::readImageSize(reinterpret_cast<const uint8_t*>(bytes.data()),
                                             bytes.size(), path, &headerWidth, &headerHeight);
    fail(probed == sized, "probe and header reader agree");
    if (probed) fail(width == headerWidth && height == headerHeight, "same size");
  }
  return 0;
}
