// Test fixtures for the codecs: small pictures and sounds encoded at run time. TGA, PNG, WAV and
// Ogg Vorbis come from the media writers; JPEG and TIFF are written here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/media/media.h"

namespace codec_test {

using media::Bytes;
using media::encodeOggVorbis;
using media::encodePngRows;
using media::encodePngSimple;
using media::encodeTga;
using media::encodeWav;
using media::Picture;
using media::riffChunk;
using media::sineTone;
using media::solidPicture;
using media::TgaOptions;

// The colour-key test picture, 3 x 2: red, pure green, pure green / blue, blue, clear black.
Picture keyedPicture();
// The top half one colour, the bottom half another (for orientation checks on lossy formats).
Picture splitPicture(int32_t width, int32_t height, const uint8_t top[3], const uint8_t bottom[3]);

// JPEG through TurboJPEG at the best quality, 4:4:4 (or greyscale).
Bytes encodeJpeg(const Picture& picture, bool greyscale);
// Inserts comment segments of `bytes` in total right after the start-of-image marker.
Bytes withLeadingComments(const Bytes& jpeg, size_t bytes);

// TIFF through libtiff: RGB, RGBA with unassociated alpha, or 8-bit grey (from R), with the given
// compression and orientation tag; written through a file in `folder`.
enum class TiffKind { kRgb, kRgba, kGrey };
Bytes encodeTiff(const Picture& picture, TiffKind kind, int compression, int orientation,
                 const std::string& folder);

using media::readFile;
using media::writeFile;

}  // namespace codec_test
