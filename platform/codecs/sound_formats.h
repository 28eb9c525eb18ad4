// The per-format sound decoders behind audio.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/codecs/audio.h"

namespace codecs {

constexpr int32_t kMonoChannels = 1;
constexpr int32_t kStereoChannels = 2;

// Signature tests on the first bytes.
bool hasOggSignature(const uint8_t* data, size_t size);
bool hasWavSignature(const uint8_t* data, size_t size);

// Each decoder fills `out` and returns true, or returns false with the reason in `error`; the
// caller clears `out` on failure.
bool decodeVorbis(const uint8_t* data, size_t size, Sound* out, std::string* error);
bool decodeWav(const uint8_t* data, size_t size, Sound* out, std::string* error);

// Header-only counterparts of the decoders (see probeSound).
bool probeVorbis(const uint8_t* data, size_t size, SoundFacts* out, std::string* error);
bool probeWav(const uint8_t* data, size_t size, SoundFacts* out, std::string* error);

}  // namespace codecs
