// PCM WAV decoding: the RIFF chunks walked within the buffer, integer and float samples to int16.
#include <cmath>
#include <cstring>

#include "platform/codecs/byte_reader.h"
#include "platform/codecs/sound_formats.h"

namespace codecs {

namespace {

constexpr size_t kRiffHeaderSize = 12;  // "RIFF", size, "WAVE"
constexpr size_t kChunkHeaderSize = 8;  // identifier, size
constexpr size_t kFormatTypeOffset = 8;
constexpr size_t kFmtMinSize = 16;
constexpr size_t kExtensibleFmtMinSize = 40;
// In the extensible form the real format code is the first two bytes of the sub-format identifier,
// found at this offset.
constexpr size_t kExtensibleSubFormatOffset = 24;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Also keeps the rate within int32_t, to which probeWav and decodeWav cast it.
constexpr uint32_t kMaxSampleRate = 384000;
constexpr int kBitsPerByte = 8;
constexpr int kUnsigned8Bias = 128;
// Full scale is the same on both sides: 1.0 becomes 32767 and -1.0 becomes -32767, so float input
// never yields -32768.
constexpr float kInt16Scale = 32767.0f;

// What the "fmt " chunk says about the samples.
struct WavFormat {
  uint16_t code = 0;  // kFormatPcm or kFormatFloat once the extensible form is unwrapped
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bits = 0;
};

// Where the chunks were found.
struct WavChunks {
  // Both pointers point into the caller's buffer and own nothing; null means the chunk was not
  // found.
  const uint8_t* fmt = nullptr;
  size_t fmtSize = 0;
  const uint8_t* samples = nullptr;
  size_t samplesSize = 0;
  bool samplesTruncated = false;
};

// Reads four bytes without a bounds check, so callers make sure beforehand that they are there.
bool isChunk(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Walks the chunks after the RIFF header; a chunk running past the buffer ends the walk.
WavChunks findChunks(const uint8_t* data, size_t size) {
  WavChunks chunks;
  size_t pos = kRiffHeaderSize;
  while (hasBytes(size, pos, kChunkHeaderSize)) {
    const uint8_t* header = data + pos;
    const size_t length = readLe32(header + 4);
    const size_t body = pos + kChunkHeaderSize;
    const bool complete = hasBytes(size, body, length);
    // The first complete "fmt " chunk and the first "data" chunk win; later ones are skipped. They
    // may come in either order, since nothing is interpreted until the walk is over.
    if (isChunk(header, "fmt ") && complete && chunks.fmt == nullptr) {
      chunks.fmt = data + body;
      chunks.fmtSize = length;
    } else if (isChunk(header, "data") && chunks.samples == nullptr) {
      chunks.samples = data + body;
      // A data chunk that claims more than the buffer holds is recorded with what is left and
      // flagged, so readLayout can report truncation instead of a missing chunk.
      chunks.samplesSize = complete ? length : size - body;
      chunks.samplesTruncated = !complete;
    }
    if (!complete) break;
    // The padding byte is not counted in the length. A chunk at 12 with length 5 has its body at
    // 20, and the next header is at 20 + 5 + 1 = 26.
    pos = body + length + (length & 1);  // chunks are padded to an even size
  }
  return chunks;
}

bool parseFormat(const uint8_t* fmt, size_t fmtSize, WavFormat* format, std::string* error) {
  if (fmt == nullptr || fmtSize < kFmtMinSize) {
    *error = "WAV: no format chunk";
    return false;
  }
  // Parsed into a local, so `*format` changes only when every check has passed.
  WavFormat f;
  f.code = readLe16(fmt);
  f.channels = readLe16(fmt + 2);
  f.sampleRate = readLe32(fmt + 4);
  // The byte rate and block size stored at offsets 8..13 are not read; readLayout works out the
  // frame size from bits and channels.
  f.bits = readLe16(fmt + 14);
  if (f.code == kFormatExtensible) {
    if (fmtSize < kExtensibleFmtMinSize) {
      *error = "WAV: extensible format chunk too short";
      return false;
    }
    f.code = readLe16(fmt + kExtensibleSubFormatOffset);
  }
  // convertSample and the frame size rely on this list: no other width gets past it, so bits / 8
  // is 1 to 4 and never 0.
  const bool pcm =
      f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool floating = f.code == kFormatFloat && f.bits == 32;
  if (!pcm && !floating) {
    *error = "WAV: unsupported sample format " + std::to_string(f.code) + " with " +
             std::to_string(f.bits) + " bits";
    return false;
  }
  if (f.channels != kMonoChannels && f.channels != kStereoChannels) {
    *error = "WAV: unsupported channel count " + std::to_string(f.channels);
    return false;
  }
  if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate) {
    *error = "WAV: unsupported sample rate " + std::to_string(f.sampleRate);
    return false;
  }
  *format = f;
  return true;
}

int16_t floatToSample(float value) {
  // Has to precede the clamp: fmin and fmax ignore a NaN operand, so NaN would come out as 1.0, a
  // full-scale sample.
  if (std::isnan(value)) return 0;
  // Keeps the product within int16 range, as converting an out-of-range float to an integer is
  // undefined. Infinities end up at full scale.
  const float clamped = std::fmax(-1.0f, std::fmin(1.0f, value));
  return static_cast<int16_t>(std::nearbyint(clamped * kInt16Scale));
}

// Expects a format accepted by parseFormat and a whole sample readable at `p`.
int16_t convertSample(const uint8_t* p, const WavFormat& f) {
  // Tested before the width, because 32 bits may mean float or integer.
  if (f.code == kFormatFloat) {
    const uint32_t bits = readLe32(p);
    float value = 0;
    // Copying the bytes reinterprets them as a float without breaking the aliasing rules, and `p`
    // needs no alignment.
    std::memcpy(&value, &bits, sizeof(value));
    return floatToSample(value);
  }
  switch (f.bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      return static_cast<int16_t>((p[0] - kUnsigned8Bias) * 256);
    case 16:
      return static_cast<int16_t>(readLe16(p));
    case 24:
      return static_cast<int16_t>(readLe16(p + 1));  // the top two of three bytes
    // Only 32-bit integers arrive here.
    default:
      return static_cast<int16_t>(readLe16(p + 2));  // the top two of four bytes
  }
}

}  // namespace

bool hasWavSignature(const uint8_t* data, size_t size) {
  return size >= kRiffHeaderSize && isChunk(data, "RIFF") &&
         isChunk(data + kFormatTypeOffset, "WAVE");
}

namespace {

// The format, the sample bytes and their count, as decoding needs them; false with the reason.
bool readLayout(const uint8_t* data, size_t size, WavFormat* format, const uint8_t** samples,
                size_t* count, std::string* error) {
  const WavChunks chunks = findChunks(data, size);
  // Must succeed before the frame size is computed below, as the division relies on nonzero bits
  // and channels.
  if (!parseFormat(chunks.fmt, chunks.fmtSize, format, error)) return false;
  if (chunks.samples == nullptr) {
    *error = "WAV: no data chunk";
    return false;
  }
  if (chunks.samplesTruncated) {
    *error = "WAV: sample data truncated";
    return false;
  }
  // 16-bit stereo gives 16 / 8 * 2 = 4 bytes. A data chunk of 10 bytes then holds 2 frames, so
  // `*count` becomes 4, counting both channels.
  const size_t frameBytes = format->bits / kBitsPerByte * format->channels;
  const size_t frames = chunks.samplesSize / frameBytes;  // a partial last frame is dropped
  *count = frames * format->channels;
  *samples = chunks.samples;
  if (*count == 0) {
    *error = "WAV: no samples";
    return false;
  }
  if (*count > kMaxSoundSamples) {
    *error = "WAV: sound too long";
    return false;
  }
  return true;
}

}  // namespace

bool probeWav(const uint8_t* data, size_t size, SoundFacts* out, std::string* error) {
  WavFormat format;
  const uint8_t* samples = nullptr;
  size_t count = 0;
  if (!readLayout(data, size, &format, &samples, &count, error)) return false;
  out->channels = format.channels;
  out->sampleRate = static_cast<int32_t>(format.sampleRate);
  // The division is exact, since readLayout returns whole frames only.
  out->frames = static_cast<int64_t>(count / format.channels);
  return true;
}

bool decodeWav(const uint8_t* data, size_t size, Sound* out, std::string* error) {
  WavFormat format;
  const uint8_t* samples = nullptr;
  size_t count = 0;
  if (!readLayout(data, size, &format, &samples, &count, error)) return false;
  const size_t sampleBytes = format.bits / kBitsPerByte;
  Sound sound;
  sound.channels = format.channels;
  sound.sampleRate = static_cast<int32_t>(format.sampleRate);
  // Sized once, after readLayout has limited `count` to kMaxSoundSamples.
  sound.samples.resize(count);
  // Channels stay interleaved as in the file. The last read ends within the data chunk, because
  // `count` was derived from its size.
  for (size_t i = 0; i < count; ++i) {
    sound.samples[i] = convertSample(samples + i * sampleBytes, format);
  }
  *out = std::move(sound);
  return true;
}

}  // namespace codecs
