// Tells sound formats apart by their signatures and hands the bytes to the right decoder.
#include "platform/codecs/audio.h"
#include "platform/codecs/sound_formats.h"

namespace codecs {

bool decodeSound(const uint8_t* data, size_t size, Sound* out, std::string* error) {
  std::string reason;
  bool ok = false;
  if (data == nullptr || size == 0) {
    reason = "empty sound data";
  } else if (hasOggSignature(data, size)) {
    ok = decodeVorbis(data, size, out, &reason);
  } else if (hasWavSignature(data, size)) {
    ok = decodeWav(data, size, out, &reason);
  } else {
    reason = "unknown sound format";
  }
  if (!ok) {
    *out = Sound{};
    if (error != nullptr) *error = reason.empty() ? "sound could not be decoded" : reason;
  }
  return ok;
}

bool probeSound(const uint8_t* data, size_t size, SoundFacts* out, std::string* error) {
  std::string reason;
  bool ok = false;
  if (data == nullptr || size == 0) {
    reason = "empty sound data";
  } else if (hasOggSignature(data, size)) {
    ok = probeVorbis(data, size, out, &reason);
  } else if (hasWavSignature(data, size)) {
    ok = probeWav(data, size, out, &reason);
  } else {
    reason = "unknown sound format";
  }
  if (!ok) {
    *out = SoundFacts{};
    if (error != nullptr) *error = reason.empty() ? "sound could not be read" : reason;
  }
  return ok;
}

}  // namespace codecs
