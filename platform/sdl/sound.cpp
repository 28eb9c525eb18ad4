// Sounds on SDL2_mixer: decoded by our codecs and converted to the mixer's format, a channel each;
// except long sounds loaded into a number the platform chooses (the engine's level sounds), which
// stream from their file on the mixer's one music channel, so a map switch does not decode minutes
// of sound. Sounds loaded under a given number (the start sound) are always decoded, so they never
// take the music channel from the level sound.
#include "platform/sound.h"

#include <algorithm>
#include <cstring>

#include "platform/codecs/audio.h"
#include "platform/files.h"
#include "platform/sdl/sdl_state.h"

namespace platform {

using sdl::sdlState;

namespace {

constexpr int kMixFrequency = 44100;
constexpr int kMixChannels = 2;
constexpr int kMixChunkFrames = 1024;
// The driver that keeps the mixer running without an audio device: silent, never an error.
constexpr const char* kSilentAudioDriver = "dummy";
constexpr int kLoopForever = -1;

bool openMixer() {
  if (Mix_OpenAudio(kMixFrequency, AUDIO_S16SYS, kMixChannels, kMixChunkFrames) != 0) {
    return false;
  }
  int frequency = 0;
  uint16_t format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
    Mix_CloseAudio();
    return false;
  }
  sdlState.mixFrequency = frequency;
  sdlState.mixFormat = format;
  sdlState.mixChannels = channels;
  return true;
}

// The decoded samples in the mixer's format; false when SDL cannot convert them.
bool convertToMixer(const codecs::Sound& decoded, std::vector<uint8_t>* pcm) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<uint8_t>(decoded.channels),
                        decoded.sampleRate, sdlState.mixFormat,
                        static_cast<uint8_t>(sdlState.mixChannels), sdlState.mixFrequency) < 0) {
    return false;
  }
  const size_t bytes = decoded.samples.size() * sizeof(int16_t);
  if (bytes > static_cast<size_t>(INT32_MAX / std::max(cvt.len_mult, 1))) {
    return false;
  }
  cvt.len = static_cast<int>(bytes);
  pcm->assign(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)), 0);
  std::memcpy(pcm->data(), decoded.samples.data(), bytes);
  if (cvt.needed != 0) {
    cvt.buf = pcm->data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      return false;
    }
    pcm->resize(static_cast<size_t>(cvt.len_cvt));
  } else {
    pcm->resize(bytes);
  }
  return true;
}

int32_t takeChannel() {
  if (!sdlState.freeChannels.empty()) {
    const int32_t channel = sdlState.freeChannels.back();
    sdlState.freeChannels.pop_back();
    return channel;
  }
  const int32_t channel = sdlState.channelCount++;
  Mix_AllocateChannels(sdlState.channelCount);
  return channel;
}

void releaseSound(sdl::Sound& sound) {
  if (sound.music != nullptr) {
    if (sdlState.musicPlaying == sound.music) {
      Mix_HaltMusic();
      sdlState.musicPlaying = nullptr;
    }
    Mix_FreeMusic(sound.music);
    sound.music = nullptr;
  }
  if (sound.chunk != nullptr) {
    Mix_HaltChannel(sound.channel);
    Mix_FreeChunk(sound.chunk);
    sound.chunk = nullptr;
  }
  if (sound.channel >= 0) {
    sdlState.freeChannels.push_back(sound.channel);
    sound.channel = -1;
  }
}

// The stream of a long sound file whose headers our codecs accept; nullptr for a short one, or
// when the mixer cannot stream it (it is then decoded whole).
Mix_Music* openStream(const std::string& path, const codecs::SoundFacts& facts) {
  if (facts.frames < int64_t{facts.sampleRate} * sdlState.streamSeconds) {
    return nullptr;
  }
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  return file == nullptr ? nullptr : Mix_LoadMUS_RW(file, 1);
}

// Reads a sound file and streams it (when `mayStream` and it is long) or decodes and converts it;
// false when any step fails.
bool readSound(const std::string& path, bool mayStream, sdl::Sound* sound) {
  if (!sdlState.decodersRegistered || !sdlState.audioStarted) {
    return false;
  }
  std::string bytes;
  if (!readWholeFile(path, &bytes)) {
    return false;
  }
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  // Headers that say "long" choose the stream; whatever else decides, decoding does.
  codecs::SoundFacts facts;
  std::string error;
  if (mayStream && codecs::probeSound(data, bytes.size(), &facts, &error)) {
    sound->music = openStream(path, facts);
    if (sound->music != nullptr) {
      return true;
    }
  }
  codecs::Sound decoded;
  if (!codecs::decodeSound(data, bytes.size(), &decoded, &error)) {
    return false;
  }
  if (!convertToMixer(decoded, &sound->pcm) || sound->pcm.empty()) {
    return false;
  }
  sound->chunk = Mix_QuickLoad_RAW(sound->pcm.data(), static_cast<uint32_t>(sound->pcm.size()));
  if (sound->chunk == nullptr) {
    return false;
  }
  sound->channel = takeChannel();
  return true;
}

int mixerVolume(int32_t volume) { return volume * MIX_MAX_VOLUME / kMaxSoundVolume; }

void storeSound(int32_t number, sdl::Sound&& sound) {
  common::noteSoundNumber(sdlState.soundNumbers, number);
  // The chunk points into the buffer, which a move keeps in place.
  sdlState.sounds[number] = std::move(sound);
}

}  // namespace

bool startSoundLayer() {
  if (sdlState.audioStarted) {
    return true;
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // also when sound starts before video
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer()) {
    sdlState.audioStarted = true;
    return true;
  }
  // No usable device (SDL picks ALSA and cannot open it): start again on the silent driver.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentAudioDriver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer()) {
    sdlState.audioStarted = true;
    return true;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

int32_t loadSound(const std::string& path) {
  sdl::Sound sound;
  if (!readSound(resolvePath(path), true, &sound)) {
    releaseSound(sound);
    return 0;
  }
  const int32_t number = common::takeSoundNumber(sdlState.soundNumbers, kFixedSoundNumber);
  if (number == 0) {
    releaseSound(sound);
    return 0;
  }
  storeSound(number, std::move(sound));
  return number;
}

bool loadSoundAs(int32_t number, const std::string& path) {
  freeSound(number);
  if (number <= 0) {
    return false;
  }
  sdl::Sound sound;
  if (!readSound(resolvePath(path), false, &sound)) {
    releaseSound(sound);
    return false;
  }
  storeSound(number, std::move(sound));
  return true;
}

void playSound(int32_t sound, bool looped) {
  const auto found = sdlState.sounds.find(sound);
  if (found == sdlState.sounds.end()) {
    return;
  }
  sdl::Sound& entry = found->second;
  if (entry.music != nullptr) {
    // Starting a stream ends the one before on the music channel.
    Mix_HaltMusic();
    Mix_VolumeMusic(mixerVolume(entry.volume));
    sdlState.musicPlaying =
        Mix_PlayMusic(entry.music, looped ? kLoopForever : 0) == 0 ? entry.music : nullptr;
    return;
  }
  if (entry.chunk == nullptr) {
    return;
  }
  Mix_HaltChannel(entry.channel);
  Mix_Volume(entry.channel, mixerVolume(entry.volume));
  Mix_PlayChannel(entry.channel, entry.chunk, looped ? kLoopForever : 0);
}

void stopSound(int32_t sound) {
  const auto found = sdlState.sounds.find(sound);
  if (found == sdlState.sounds.end()) {
    return;
  }
  const sdl::Sound& entry = found->second;
  if (entry.music != nullptr && sdlState.musicPlaying == entry.music) {
    Mix_HaltMusic();
    sdlState.musicPlaying = nullptr;
  } else if (entry.chunk != nullptr) {
    Mix_HaltChannel(entry.channel);
  }
}

void setSoundVolume(int32_t sound, int32_t volume) {
  const auto found = sdlState.sounds.find(sound);
  if (found == sdlState.sounds.end()) {
    return;
  }
  sdl::Sound& entry = found->second;
  entry.volume = std::clamp(volume, 0, kMaxSoundVolume);
  if (entry.music != nullptr && sdlState.musicPlaying == entry.music) {
    Mix_VolumeMusic(mixerVolume(entry.volume));
  } else if (entry.chunk != nullptr) {
    Mix_Volume(entry.channel, mixerVolume(entry.volume));
  }
}

bool soundValid(int32_t sound) { return sdlState.sounds.count(sound) != 0; }

void freeSound(int32_t sound) {
  const auto found = sdlState.sounds.find(sound);
  if (found == sdlState.sounds.end()) {
    return;
  }
  releaseSound(found->second);
  sdlState.sounds.erase(found);
}

}  // namespace platform

namespace platform::sdl {

void releaseSounds() {
  for (auto& [number, sound] : sdlState.sounds) {
    releaseSound(sound);
  }
  sdlState.sounds.clear();
  sdlState.musicPlaying = nullptr;
  sdlState.freeChannels.clear();
  sdlState.channelCount = 0;
  if (sdlState.audioStarted) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlState.audioStarted = false;
  }
}

}  // namespace platform::sdl
