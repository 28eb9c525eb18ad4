// What every sound decoder fuzz target checks: a decode either gives a consistent sound or an
// empty one with a reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/codecs/audio.h"

inline int fuzzSoundDecoder(const uint8_t* data, size_t size) {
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
