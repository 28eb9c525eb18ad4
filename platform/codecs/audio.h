// Sound decoding for both backends: Ogg Vorbis and PCM WAV bytes to 16-bit interleaved samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace codecs {

struct Sound {
  int32_t channels = 0;          // 1 or 2
  int32_t sampleRate = 0;        // frames per second
  std::vector<int16_t> samples;  // interleaved, channels * frames values
};

// Largest decoded sound accepted, in samples; longer input fails cleanly.
constexpr size_t kMaxSoundSamples = size_t{1} << 28;

// Decodes Ogg Vorbis or PCM WAV (8, 16, 24 or 32-bit integer, 32-bit float), telling them apart by
// their signatures. On failure returns false, leaves `out` empty and says why in `error`.
bool decodeSound(const uint8_t* data, size_t size, Sound* out, std::string* error);

}  // namespace codecs
