// Encoders of the media files the engine reads, to bytes: TGA, PNG (true colour, packed rows and
// indexed), WAV and Ogg Vorbis; pictures to encode, and a file writer that makes the folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media {

using Bytes = std::vector<uint8_t>;

// A picture in the decoders' own layout: rows from the top, 4 bytes (R, G, B, A) per pixel.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;
};

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

// A picture of one opaque colour.
Picture solidPicture(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b);

// ---- TGA (tga.cpp)

// `imageType` 1, 2, 3, 9, 10 or 11; `bits` per stored pixel (8 for grey and colour-mapped, 16, 24
// or 32 for true colour); `mapBits` per colour-map entry. Every file carries a short image id,
// which readers skip.
struct TgaOptions {
  uint8_t imageType = 2;
  uint8_t bits = 24;
  uint8_t mapBits = 24;
  bool topOrigin = false;
  bool rightToLeft = false;
};
Bytes encodeTga(const Picture& picture, const TgaOptions& options);
// The plain case: uncompressed 32-bit true colour from the top row.
Bytes encodeTga(const Picture& picture);

// ---- PNG (png.cpp)

// Through the simplified writer: `channels` 3 (RGB) or 4 (RGBA) of the picture.
Bytes encodePngSimple(const Picture& picture, int channels);
// Through the full writer, from packed rows as the colour type and bit depth lay them out;
// optional palette and transparency (tRNS) entries.
Bytes encodePngRows(int32_t width, int32_t height, int colorType, int bitDepth, const Bytes& rows,
                    const std::vector<Rgb>& palette = {}, const Bytes& transparency = {});
// A colour-mapped picture: one index per pixel into `colours`, 4 bytes (R, G, B, A) per entry.
// With `withAlpha` the entries keep their alpha; without it the file has no transparency.
Bytes encodeIndexedPng(int32_t width, int32_t height, const Bytes& indices, const Bytes& colours,
                       bool withAlpha);

// ---- WAV (wav.cpp)

// Around raw sample bytes: format code, channels, rate, bits; `extraChunks` are placed before the
// format chunk.
Bytes encodeWav(uint16_t formatCode, uint16_t channels, uint32_t rate, uint16_t bits,
                const Bytes& sampleBytes, const Bytes& extraChunks = {});
// A 16-bit mono PCM WAV of `frames` silent frames.
Bytes silentWav(uint32_t frames, uint32_t rate);
// One RIFF chunk: identifier, length, body, pad byte for odd lengths.
Bytes riffChunk(const char id[4], const Bytes& body);

// ---- Ogg Vorbis (vorbis.cpp)

struct VorbisOptions {
  float quality = 0.4f;
  int serial = 1;           // the stream serial: fixed, so that the output is reproducible
  std::string encoderName;  // an ENCODER comment when not empty
};
// From interleaved samples in -1..1.
Bytes encodeOggVorbis(const std::vector<float>& samples, int channels, int rate,
                      const VorbisOptions& options = {});
// From interleaved 16-bit samples.
Bytes encodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate,
                      const VorbisOptions& options = {});
// A sine tone, interleaved (the same tone in every channel).
std::vector<int16_t> sineTone(int frames, int channels, int rate, double hertz, double amplitude);

// ---- files (files.cpp)

// Writes `bytes` to `path`, making its folders first; false when any step fails.
bool writeFile(const std::string& path, const Bytes& bytes);
Bytes readFile(const std::string& path);

}  // namespace media
