// Tells sound formats apart by their signatures and hands the bytes to the right decoder.
#include "platform/codecs/audio.h"
#include "platform/codecs/sound_formats.h"

namespace codecs {

namespace {

enum class SoundFormat { kNone, kOgg, kWav };

// The format the first bytes announce; kNone with the reason when there is none.
SoundFormat detectFormat(const uint8_t* data, size_t size, std::string* reason) {
  if (data == nullptr || size == 0) {
    *reason = "empty sound data";
    return SoundFormat::kNone;
  }
  if (hasOggSignature(data, size)) return SoundFormat::kOgg;
  if (hasWavSignature(data, size)) return SoundFormat::kWav;
  *reason = "unknown sound format";
  return SoundFormat::kNone;
}

}  // namespace

bool decodeSound(const uint8_t* data, size_t size, Sound* out, std::string* error) {
  std::string reason;
  const SoundFormat format = detectFormat(data, size, &reason);
  const bool ok = (format == SoundFormat::kOgg && decodeVorbis(data, size, out, &reason)) ||
                  (format == SoundFormat::kWav && decodeWav(data, size, out, &reason));
  if (!ok) {
    *out = Sound{};
    if (error != nullptr) *error = reason.empty() ? "sound could not be decoded" : reason;
  }
  return ok;
}

bool probeSound(const uint8_t* data, size_t size, SoundFacts* out, std::string* error) {
  std::string reason;
  const SoundFormat format = detectFormat(data, size, &reason);
  const bool ok = (format == SoundFormat::kOgg && probeVorbis(data, size, out, &reason)) ||
                  (format == SoundFormat::kWav && probeWav(data, size, out, &reason));
  if (!ok) {
    *out = SoundFacts{};
    if (error != nullptr) *error = reason.empty() ? "sound could not be read" : reason;
  }
  return ok;
}

}  // namespace codecs
