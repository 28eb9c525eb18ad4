// Ogg Vorbis decoding through libvorbisfile over a memory buffer, to 16-bit little-endian samples.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/codecs/sound_formats.h"

namespace codecs {

namespace {

// These three values go to ov_read and fix the byte layout that readSamples unpacks: low byte
// first, two bytes per sample, signed. Changing one means changing the unpacking loop as well.
constexpr int kLittleEndian = 0;
constexpr int kSampleWordBytes = 2;
constexpr int kSigned = 1;
constexpr size_t kReadChunkBytes = 16 * 1024;
// Up-front reservation is capped: the length in the last page is outside data.
constexpr size_t kMaxReservedSamples = size_t{16} * 1024 * 1024;
// Gaps in the stream are skipped, but a stream of nothing else is given up on.
constexpr int kMaxConsecutiveHoles = 64;

// The bytes libvorbisfile reads through the callbacks below.
struct OggSource {
  const uint8_t* data = nullptr;
  size_t size = 0;
  // Stays within 0..size: readSource advances only over whole items that fit, and seekSource
  // refuses targets outside the buffer. Equal to size means end of data.
  size_t pos = 0;
};

// Follows fread: the result counts items, not bytes, and only whole items are copied. With 10
// bytes left, itemSize 4 and items 5, it copies 8 bytes and returns 2.
size_t readSource(void* buffer, size_t itemSize, size_t items, void* handle) {
  OggSource* source = static_cast<OggSource*>(handle);
  // Must come before the next line, which divides by itemSize and subtracts pos from size as
  // unsigned numbers.
  if (itemSize == 0 || source->pos >= source->size) return 0;
  const size_t want = std::min(items, (source->size - source->pos) / itemSize);
  std::memcpy(buffer, source->data + source->pos, want * itemSize);
  source->pos += want * itemSize;
  return want;
}

// Follows fseek: 0 on success, -1 with the position unchanged when the target lies outside the
// buffer. SEEK_SET is the case that leaves `base` at 0.
int seekSource(void* handle, ogg_int64_t offset, int whence) {
  OggSource* source = static_cast<OggSource*>(handle);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(source->pos);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(source->size);
  // The offset is compared with the room on either side, so a huge offset is refused before any
  // addition could overflow. With size 100 and pos 30, SEEK_CUR accepts -30..70.
  if (offset < -base || offset > static_cast<ogg_int64_t>(source->size) - base) return -1;
  source->pos = static_cast<size_t>(base + offset);
  return 0;
}

// The bytes belong to the caller, so there is nothing to release when ov_clear calls this.
int closeSource(void*) { return 0; }

long tellSource(void* handle) { return static_cast<long>(static_cast<OggSource*>(handle)->pos); }

std::string describeOpenError(int code) {
  switch (code) {
    case OV_ENOTVORBIS:
      return "Ogg: not a Vorbis stream";
    case OV_EVERSION:
      return "Ogg: unsupported Vorbis version";
    case OV_EBADHEADER:
      return "Ogg: damaged Vorbis header";
    default:
      return "Ogg: unreadable stream (" + std::to_string(code) + ")";
  }
}

bool checkStreamFormat(const vorbis_info* info, std::string* error) {
  if (info == nullptr) {
    *error = "Ogg: no stream information";
    return false;
  }
  if (info->channels != kMonoChannels && info->channels != kStereoChannels) {
    *error = "Ogg: unsupported channel count " + std::to_string(info->channels);
    return false;
  }
  // The rate is a long in vorbis_info; this range is what lets callers narrow it to int32_t
  // without loss.
  if (info->rate <= 0 || info->rate > INT32_MAX) {
    *error = "Ogg: unsupported sample rate " + std::to_string(info->rate);
    return false;
  }
  return true;
}

// Reads every sample of the opened stream into `sound`; false with the reason in `error`.
bool readSamples(OggVorbis_File* file, Sound* sound, std::string* error) {
  const vorbis_info* first = ov_info(file, -1);
  if (!checkStreamFormat(first, error)) return false;
  // The format of the link current at the start becomes the reference that each later block is
  // compared with.
  sound->channels = first->channels;
  sound->sampleRate = static_cast<int32_t>(first->rate);
  const ogg_int64_t frames = ov_pcm_total(file, -1);
  // The total is negative when libvorbisfile cannot tell it; reading then goes on without a
  // reservation.
  if (frames > 0) {
    const size_t expected = static_cast<size_t>(frames) * static_cast<size_t>(first->channels);
    sound->samples.reserve(std::min(expected, kMaxReservedSamples));
  }
  char buffer[kReadChunkBytes];
  int holes = 0;
  int section = 0;
  for (;;) {
    // Returns bytes, not samples: 0 at the end of the stream, negative on an error. `section`
    // receives the index of the link the block came from.
    const long n =
        ov_read(file, buffer, sizeof(buffer), kLittleEndian, kSampleWordBytes, kSigned, &section);
    if (n == 0) break;
    // The counter moves only on OV_HOLE. The 65th hole in a row fails this test and, being
    // negative, ends in the error below.
    if (n == OV_HOLE && ++holes <= kMaxConsecutiveHoles) continue;
    if (n < 0) {
      *error = "Ogg: damaged audio data (" + std::to_string(n) + ")";
      return false;
    }
    holes = 0;
    // A chained stream may change its format from one link to the next; one sound cannot.
    const vorbis_info* current = ov_info(file, section);
    if (current == nullptr || current->channels != sound->channels ||
        current->rate != sound->sampleRate) {
      *error = "Ogg: stream changes channels or sample rate";
      return false;
    }
    const size_t count = static_cast<size_t>(n) / kSampleWordBytes;
    // Tested before the block is appended, so the vector never grows past kMaxSoundSamples.
    if (sound->samples.size() + count > kMaxSoundSamples) {
      *error = "Ogg: sound too long";
      return false;
    }
    for (size_t i = 0; i < count; ++i) {
      // Going through uint8_t matters where char is signed: a negative low byte would otherwise
      // set all the high bits. Bytes FF FE give 0xFEFF, which is -257.
      const uint8_t low = static_cast<uint8_t>(buffer[i * kSampleWordBytes]);
      const uint8_t high = static_cast<uint8_t>(buffer[i * kSampleWordBytes + 1]);
      sound->samples.push_back(static_cast<int16_t>(low | (high << 8)));
    }
  }
  if (sound->samples.empty()) {
    *error = "Ogg: no samples";
    return false;
  }
  return true;
}

}  // namespace

// Recognises the Ogg container only; an Ogg file holding another codec passes here and is refused
// in openStream.
bool hasOggSignature(const uint8_t* data, size_t size) {
  return size >= 4 && std::memcmp(data, "OggS", 4) == 0;
}

namespace {

// Opens the stream over `source`; false with the reason (libvorbisfile releases a failed file).
bool openStream(OggSource* source, OggVorbis_File* file, std::string* error) {
  const ov_callbacks callbacks = {readSource, seekSource, closeSource, tellSource};
  // The library keeps the `source` pointer for its callbacks, so the source must outlive `file`,
  // up to ov_clear.
  const int opened = ov_open_callbacks(source, file, nullptr, 0, callbacks);
  if (opened != 0) {
    *error = describeOpenError(opened);
    return false;
  }
  return true;
}

}  // namespace

// Takes the facts from the headers and the stream's total length without decoding the samples.
// `out` is written only on success.
bool probeVorbis(const uint8_t* data, size_t size, SoundFacts* out, std::string* error) {
  OggSource source{data, size, 0};
  OggVorbis_File file;
  if (!openStream(&source, &file, error)) return false;
  const vorbis_info* info = ov_info(&file, -1);
  bool ok = checkStreamFormat(info, error);
  const ogg_int64_t frames = ov_pcm_total(&file, -1);
  if (ok && frames <= 0) {
    *error = "Ogg: no samples";
    ok = false;
  }
  // `ok` also guards `info`, which may be null after a failed format check; frames is above 0
  // here, so the unsigned cast keeps its value.
  if (ok &&
      static_cast<uint64_t>(frames) * static_cast<uint64_t>(info->channels) > kMaxSoundSamples) {
    *error = "Ogg: sound too long";
    ok = false;
  }
  if (ok) {
    out->channels = info->channels;
    out->sampleRate = static_cast<int32_t>(info->rate);
    out->frames = frames;
  }
  // Runs on success and failure alike once the stream has opened. `info` points into `file`, so
  // its values are copied out before this.
  ov_clear(&file);
  return ok;
}

bool decodeVorbis(const uint8_t* data, size_t size, Sound* out, std::string* error) {
  OggSource source{data, size, 0};
  OggVorbis_File file;
  if (!openStream(&source, &file, error)) return false;
  // Filled locally and moved out at the end, so a failure midway leaves `*out` as it was.
  Sound sound;
  const bool ok = readSamples(&file, &sound, error);
  ov_clear(&file);
  if (!ok) return false;
  *out = std::move(sound);
  return true;
}

}  // namespace codecs
