// Test fixtures for the codecs: small pictures and sounds encoded at run time, and a temp folder.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace codec_test {

// A picture in the decoder's own layout: rows from the top, 4 bytes (R, G, B, A) per pixel.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;
};

using Bytes = std::vector<uint8_t>;

// The colour-key test picture, 3 x 2: red, pure green, pure green / blue, blue, clear black.
Picture keyedPicture();
// A solid picture of one colour.
Picture solidPicture(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b);
// The top half one colour, the bottom half another (for orientation checks on lossy formats).
Picture splitPicture(int32_t width, int32_t height, const uint8_t top[3], const uint8_t bottom[3]);

// PNG through libpng's simplified writer: `channels` 3 (RGB) or 4 (RGBA) of the picture.
Bytes encodePngSimple(const Picture& picture, int channels);
// PNG through libpng's full writer, from packed rows as the colour type and bit depth lay them out;
// optional palette and transparency (tRNS) entries.
Bytes encodePngRows(int32_t width, int32_t height, int colorType, int bitDepth, const Bytes& rows,
                    const std::vector<png_color>& palette = {}, const Bytes& transparency = {});

// JPEG through TurboJPEG at the best quality, 4:4:4 (or greyscale).
Bytes encodeJpeg(const Picture& picture, bool greyscale);
// Inserts comment segments of `bytes` in total right after the start-of-image marker.
Bytes withLeadingComments(const Bytes& jpeg, size_t bytes);

// TIFF through libtiff: RGB, RGBA with unassociated alpha, or 8-bit grey (from R), with the given
// compression and orientation tag; written through a file in `folder`.
enum class TiffKind { kRgb, kRgba, kGrey };
Bytes encodeTiff(const Picture& picture, TiffKind kind, int compression, int orientation,
                 const std::string& folder);

// TGA of our own writing. `imageType` 1, 2, 3, 9, 10 or 11; `bits` per stored pixel (8 for grey and
// colour-mapped, 16, 24 or 32 for true colour); `mapBits` per colour-map entry.
struct TgaOptions {
  uint8_t imageType = 2;
  uint8_t bits = 24;
  uint8_t mapBits = 24;
  bool topOrigin = false;
  bool rightToLeft = false;
};
Bytes encodeTga(const Picture& picture, const TgaOptions& options);

// WAV of our own writing around raw sample bytes: format code, channels, rate, bits; `extraChunks`
// are placed before the format chunk (to test the chunk walk).
Bytes encodeWav(uint16_t formatCode, uint16_t channels, uint32_t rate, uint16_t bits,
                const Bytes& sampleBytes, const Bytes& extraChunks = {});
// One RIFF chunk: identifier, length, body, pad byte for odd lengths.
Bytes riffChunk(const char id[4], const Bytes& body);

// Ogg Vorbis through libvorbisenc from interleaved 16-bit samples.
Bytes encodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate);
// A sine tone, interleaved (the same tone in every channel).
std::vector<int16_t> sineTone(int frames, int channels, int rate, double hertz, double amplitude);

// A fresh temporary folder, removed with everything in it by removeFolder.
std::string makeTempFolder();
void removeFolder(const std::string& folder);
void writeFile(const std::string& path, const Bytes& bytes);
Bytes readFile(const std::string& path);

}  // namespace codec_test
