// Fuzz target: the WAV sound decoder on arbitrary bytes.
#include "tests/fuzz/fuzz_sound_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzSoundDecoder(data, size);
}
