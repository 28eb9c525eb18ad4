// Platform service: sounds. Without a sound layer there are no sounds: loads fail, every number is
// invalid, and the other calls do nothing.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Number of the sound that the engine loads at start-up under a fixed number; loadSound never gives
// it out.
constexpr int32_t kFixedSoundNumber = 30;

// Starts the sound layer; false when no audio output could be opened, not even a silent one. Until
// it has started, every load fails.
bool startSoundLayer();

// Loads a WAV or Ogg Vorbis file into a number the platform chooses: never kFixedSoundNumber,
// never one that has held a sound this run, also through loadSoundAs (common::takeSoundNumber,
// platform/common/handles.h). Returns the number, 0 on failure.
int32_t loadSound(const std::string& path);

// Loads a sound file under the given number, replacing what that number held. False on failure, in
// which case the number holds no sound.
bool loadSoundAs(int32_t number, const std::string& path);

// Plays a sound from its start, once or looped; stops it first when it was playing.
void playSound(int32_t sound, bool looped);
void stopSound(int32_t sound);
// The loudest volume; a sound plays at it until setSoundVolume is called.
constexpr int32_t kMaxSoundVolume = 100;

// Volume 0..kMaxSoundVolume for this sound (clamped); applies at once and to later plays.
void setSoundVolume(int32_t sound, int32_t volume);

bool soundValid(int32_t sound);
void freeSound(int32_t sound);

}  // namespace platform
