// Headless sound service: files decoded for real, plays and stops logged, nothing heard.
#include "platform/sound.h"

#include "platform/codecs/audio.h"
#include "platform/files.h"
#include "platform/headless/state.h"

namespace headless {

namespace {

// Reads and decodes a sound file; false when it is missing, unreadable or not a sound, and while
// the sound layer is down (there is no sound then).
bool decodeSoundFile(const std::string& path, Sound* sound) {
  const State& s = state();
  if (!s.decodersRegistered || !s.soundLayer || isFailing(Operation::kLoadSound)) return false;
  std::string bytes;
  if (!platform::readWholeFile(path, &bytes)) return false;
  codecs::Sound decoded;
  std::string error;
  if (!codecs::decodeSound(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &decoded,
                           &error)) {
    return false;
  }
  // The output is written only after decoding has succeeded, so a failed call leaves it as it was.
  sound->resolvedPath = platform::resolvePath(path);
  sound->channels = decoded.channels;
  sound->sampleRate = decoded.sampleRate;
  // The samples of all channels are counted together, so 88200 samples in 2 channels are 44100
  // frames. The test on channels prevents a division by zero.
  sound->frames =
      decoded.channels > 0 ? static_cast<int64_t>(decoded.samples.size()) / decoded.channels : 0;
  sound->volume = platform::kMaxSoundVolume;
  return true;
}

// Logs the sound as it stands, so callers change it first and log afterwards. The parameter named
// state hides the function state() in this body.
void logSound(SoundAction action, int32_t sound, const Sound& state) {
  LogEntry entry;
  entry.kind = LogKind::kSound;
  entry.soundAction = action;
  entry.handle = sound;
  entry.looped = state.looped;
  entry.volume = state.volume;
  entry.audible = state.playing;
  appendLog(entry);
}

}  // namespace

}  // namespace headless

namespace platform {

using headless::state;

bool startSoundLayer() {
  if (headless::isFailing(headless::Operation::kStartSoundLayer)) return false;
  state().soundLayer = true;
  return true;
}

int32_t loadSound(const std::string& path) {
  headless::Sound sound;
  if (!headless::decodeSoundFile(path, &sound)) return 0;
  // The number is taken only after the file has decoded, so a failed load uses none up.
  const int32_t number =
      common::takeSoundNumber(headless::sequences().sounds, platform::kFixedSoundNumber);
  if (number == 0) return 0;
  common::noteSoundNumber(headless::sequences().sounds, number);
  state().sounds[number] = sound;
  return number;
}

bool loadSoundAs(int32_t number, const std::string& path) {
  if (number <= 0) return false;
  // The old sound goes before the new file is tried, so after a failed load the number is invalid
  // instead of still naming the old sound. Unlike freeSound, this adds no log entry.
  state().sounds.erase(number);
  headless::Sound sound;
  if (!headless::decodeSoundFile(path, &sound)) return false;
  // A number chosen by the caller is noted in the same sequence that loadSound draws from.
  common::noteSoundNumber(headless::sequences().sounds, number);
  state().sounds[number] = sound;
  return true;
}

void playSound(int32_t sound, bool looped) {
  auto it = state().sounds.find(sound);
  if (it == state().sounds.end()) return;
  it->second.looped = looped;
  // With the sound layer down the play is still logged, but as not audible.
  it->second.playing = state().soundLayer;
  headless::logSound(headless::SoundAction::kPlay, sound, it->second);
}

void stopSound(int32_t sound) {
  auto it = state().sounds.find(sound);
  if (it == state().sounds.end()) return;
  it->second.playing = false;
  headless::logSound(headless::SoundAction::kStop, sound, it->second);
}

void setSoundVolume(int32_t sound, int32_t volume) {
  auto it = state().sounds.find(sound);
  if (it == state().sounds.end()) return;
  // The volume belongs to the sound and playSound leaves it alone, so it holds for later plays
  // too. A volume of -5 becomes 0.
  it->second.volume = headless::clampInt(volume, 0, platform::kMaxSoundVolume);
  headless::logSound(headless::SoundAction::kVolume, sound, it->second);
}

bool soundValid(int32_t sound) { return state().sounds.count(sound) != 0; }

void freeSound(int32_t sound) {
  auto it = state().sounds.find(sound);
  if (it == state().sounds.end()) return;
  it->second.playing = false;
  // The entry is built from the stored sound, so logging must come before the erase, which
  // destroys it.
  headless::logSound(headless::SoundAction::kFree, sound, it->second);
  state().sounds.erase(it);
}

}  // namespace platform
