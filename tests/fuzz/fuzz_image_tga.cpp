// Fuzz target: the TGA decoder and header reader on arbitrary bytes.
#include "tests/fuzz/fuzz_image_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzImageDecoder(data, size, "fuzz.tga");
}
