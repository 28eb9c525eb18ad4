// What every sound decoder fuzz target checks: a decode (and the reading of the headers alone)
// either gives a consistent sound or an empty one with a reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/codecs/audio.h"

// The header-only reading either gives a plausible format and length or nothing with a reason.
inline void fuzzSoundProbe(const uint8_t* data, size_t size) {
  codecs::SoundFacts facts;
  std::string error;
  if (!codecs::probeSound(data, size, &facts, &error)) {
    if (error.empty() || facts.frames != 0 || facts.channels != 0) __builtin_trap();
    return;
  }
  if ((facts.channels != 1 && facts.channels != 2) || facts.sampleRate <= 0 || facts.frames <= 0) {
    __builtin_trap();
  }
}

inline int fuzzSoundDecoder(const uint8_t* data, size_t size) {
  fuzzSoundProbe(data, size);
  codecs::Sound sound;
  std::string error;
  if (!codecs::decodeSound(data, size, &sound, &error)) {
    if (error.empty() || !sound.samples.empty() || sound.channels != 0) __builtin_trap();
    return 0;
  }
  const bool consistent = (sound.channels == 1 || sound.channels == 2) && sound.sampleRate > 0 &&
                          !sound.samples.empty() &&
                          sound.samples.size() % static_cast<size_t>(sound.channels) == 0 &&
                          sound.samples.size() <= codecs::kMaxSoundSamples;
  if (!consistent) __builtin_trap();
  return 0;
}
