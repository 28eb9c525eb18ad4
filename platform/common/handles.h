// Handle numbers that are never reused within a run, one sequence per kind of handle.
#pragma once

#include <cstdint>
#include <unordered_set>

namespace platform::common {

// The last number given out; numbers start at 1 and only grow.
struct HandleSequence {
  int32_t last = 0;
};

// Takes the next number of the sequence; 0 once the int32 range is used up.
int32_t takeHandle(HandleSequence& sequence);

// Sound numbers: the platform chooses them from a sequence, but a load under a given number can
// fill any number, so the ones that have held a sound are remembered as well.
struct SoundNumbers {
  HandleSequence sequence;
  std::unordered_set<int32_t> used;  // every number that has held a sound this run
};

// The next number of the sequence that is neither kFixedSoundNumber nor one that has held a
// sound; 0 once the int32 range is used up. The number counts as used only from markSoundNumber.
int32_t takeSoundNumber(SoundNumbers& numbers);

// Records that `number` now holds a sound (a chosen number or one given to loadSoundAs).
void markSoundNumber(SoundNumbers& numbers, int32_t number);

}  // namespace platform::common
