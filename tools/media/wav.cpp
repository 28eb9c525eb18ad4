// WAV files around raw sample bytes, with any format code and extra chunks.
#include "tools/media/media.h"

namespace media {

namespace {

// Builds a WAV file in memory around sample bytes that are copied unchanged. encodeWav fills the
// format fields, has riffChunk frame them and the samples, and places both after the caller's
// extra chunks inside the outer RIFF header. Numbers are written low byte first.
void putLe16(Bytes* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

void putLe32(Bytes* out, uint32_t v) {
  putLe16(out, v & 0xFFFF);
  putLe16(out, v >> 16);
}

}  // namespace

Bytes riffChunk(const char id[4], const Bytes& body) {
  Bytes out(id, id + 4);
  putLe32(&out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  // The padding keeps the next chunk on an even offset but is not counted in the size: a body of 3
  // bytes has size 3 and takes 12 bytes in all.
  if (body.size() % 2 == 1) out.push_back(0);
  return out;
}

Bytes encodeWav(uint16_t formatCode, uint16_t channels, uint32_t rate, uint16_t bits,
                const Bytes& sampleBytes, const Bytes& extraChunks) {
  constexpr uint16_t kExtensible = 0xFFFE;
  constexpr uint16_t kPcm = 1;
  // Bytes per frame: 2 channels of 16 bits give 4, and at a rate of 44100 the byte rate becomes
  // 176400.
  const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
  Bytes fmt;
  putLe16(&fmt, formatCode);
  putLe16(&fmt, channels);
  putLe32(&fmt, rate);
  putLe32(&fmt, rate * blockAlign);
  putLe16(&fmt, blockAlign);
  putLe16(&fmt, bits);
  if (formatCode == kExtensible) {
    putLe16(&fmt, 22);    // extension size
    putLe16(&fmt, bits);  // valid bits
    putLe32(&fmt, 0);     // channel mask
    putLe16(&fmt, kPcm);  // sub-format GUID: the format code, then the fixed remainder
    fmt.insert(fmt.end(), {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38,
                           0x9B, 0x71});
  }
  Bytes body = {'W', 'A', 'V', 'E'};
  // These bytes go in as they are, so they must already be framed and padded, as riffChunk does
  // it.
  body.insert(body.end(), extraChunks.begin(), extraChunks.end());
  const Bytes fmtChunk = riffChunk("fmt ", fmt);
  const Bytes dataChunk = riffChunk("data", sampleBytes);
  body.insert(body.end(), fmtChunk.begin(), fmtChunk.end());
  body.insert(body.end(), dataChunk.begin(), dataChunk.end());
  Bytes out = {'R', 'I', 'F', 'F'};
  // Counts the WAVE mark and the chunks, but not the 8 bytes of RIFF and this size.
  putLe32(&out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes silentWav(uint32_t frames, uint32_t rate) {
  constexpr uint16_t kPcm = 1;
  constexpr uint16_t kBits = 16;
  return encodeWav(kPcm, 1, rate, kBits, Bytes(static_cast<size_t>(frames) * 2, 0));
}

}  // namespace media
