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

// What a sound file's headers say, read without decoding its samples.
struct SoundFacts {
  int32_t channels = 0;
  int32_t sampleRate = 0;
  int64_t frames = 0;  // length in frames (per channel)
};

// Reads the format and length of Ogg Vorbis or PCM WAV bytes from their headers, checked as
// decodeSound checks them; false with the reason in `error` when decodeSound would refuse the
// headers. Damage inside the sample data is only found by decoding.
bool probeSound(const uint8_t* data, size_t size, SoundFacts* out, std::string* error);

}  // namespace codecs
