// TIFF decoding through libtiff over a memory buffer, with libtiff's messages kept off stderr.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/codecs/image_formats.h"

namespace codecs {

namespace {

// Largest block libtiff may allocate at once for one picture (strips, tiles, tables).
constexpr tmsize_t kMaxTiffAllocation = tmsize_t{256} * 1024 * 1024;
constexpr size_t kTiffMessageSize = 512;
constexpr uint8_t kOpaque = 255;

// The bytes libtiff reads through the client procedures below, and the first error it reported.
struct TiffSource {
  // Borrowed, not copied: the buffer and this struct must both outlive the TIFF handle opened on
  // them.
  const uint8_t* data = nullptr;
  size_t size = 0;
  // Shared by reading and seeking, both of which keep it within 0..size.
  size_t pos = 0;
  // An empty string means that no error has been reported yet.
  char message[kTiffMessageSize] = {};
};

tmsize_t readSource(thandle_t handle, void* buffer, tmsize_t count) {
  TiffSource* source = static_cast<TiffSource*>(handle);
  if (count <= 0 || source->pos >= source->size) return 0;
  // A read across the end is cut short: with size 10 and pos 8, a request for 4 bytes copies 2 and
  // returns 2.
  const size_t n = std::min(static_cast<size_t>(count), source->size - source->pos);
  std::memcpy(buffer, source->data + source->pos, n);
  source->pos += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t writeSource(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekSource(thandle_t handle, toff_t offset, int whence) {
  TiffSource* source = static_cast<TiffSource*>(handle);
  uint64_t base = 0;
  if (whence == SEEK_CUR) base = source->pos;
  if (whence == SEEK_END) base = source->size;
  // From pos 100, an offset of -20 arrives as 2^64 - 20 and the sum wraps to 80, which is below
  // the base.
  const uint64_t target = base + offset;
  // Offsets are unsigned; a "negative" one wraps below the base and is refused.
  if (target < base && whence != SEEK_SET) return static_cast<toff_t>(-1);
  // A target equal to the size is allowed; the next read there returns 0.
  if (target > source->size) return static_cast<toff_t>(-1);
  source->pos = static_cast<size_t>(target);
  return target;
}

// The buffer belongs to the caller, so closing the handle releases nothing here.
int closeSource(thandle_t) { return 0; }

toff_t sizeOfSource(thandle_t handle) { return static_cast<TiffSource*>(handle)->size; }

// Returning 0 tells libtiff that no mapping is available.
int mapSource(thandle_t, void**, toff_t*) { return 0; }

void unmapSource(thandle_t, void*, toff_t) {}

int keepFirstError(TIFF*, void* user, const char* module, const char* format, va_list args) {
  TiffSource* source = static_cast<TiffSource*>(user);
  // Later errors are dropped, since they are often only consequences of the first.
  if (source->message[0] == '\0') {
    const int used = std::snprintf(source->message, kTiffMessageSize,
                                   "%s: ", module != nullptr ? module : "TIFF");
    // snprintf returns the length it wanted to write, so a prefix that filled the buffer would
    // make the remaining size below wrap around. In that case the cut prefix stays as the whole
    // message.
    if (used > 0 && static_cast<size_t>(used) < kTiffMessageSize) {
      std::vsnprintf(source->message + used, kTiffMessageSize - used, format, args);
    }
  }
  // Nonzero marks the message as handled, so libtiff does not pass it on to the global handler.
  return 1;
}

int ignoreWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Opens the first directory of the buffer; nullptr when libtiff refuses it.
TIFF* openTiff(TiffSource* source) {
  // Messages about no particular file still go to the global handlers: silence those too.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (options == nullptr) return nullptr;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxTiffAllocation);
  TIFFOpenOptionsSetErrorHandlerExtR(options, keepFirstError, source);
  TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, source);
  // "m": no memory mapping; the client procedures serve every read.
  TIFF* tiff = TIFFClientOpenExt("memory", "rm", source, readSource, writeSource, seekSource,
                                 closeSource, sizeOfSource, mapSource, unmapSource, options);
  // The options are needed only during the open call, but the handle keeps the pointer to source
  // for its later reads and messages.
  TIFFOpenOptionsFree(options);
  return tiff;
}

std::string describe(const TiffSource& source, const char* fallback) {
  return std::string("TIFF: ") + (source.message[0] != '\0' ? source.message : fallback);
}

// Both tags must be present. TIFFGetField is variadic, so the compiler does not check these
// pointers; the two tags need uint32_t targets.
bool readDimensions(TIFF* tiff, uint32_t* width, uint32_t* height) {
  return TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, width) == 1 &&
         TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, height) == 1;
}

// libtiff hands back alpha multiplied into the colour; sprites want it straight.
uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
  // Alpha 0 would divide by zero, and alpha 255 leaves the colour as it is.
  if (alpha == 0 || alpha == kOpaque) return static_cast<uint8_t>(channel);
  // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
  // 128.
  const uint32_t value = (channel * kOpaque + alpha / 2) / alpha;
  // A channel larger than its alpha would overflow a byte: 200 at alpha 100 gives 510, which is
  // capped at 255.
  return static_cast<uint8_t>(std::min<uint32_t>(value, kOpaque));
}

// Pixels are copied index for index, so the raster must already run from the top left and the
// image must be allocated for the same number of pixels.
void copyRaster(const std::vector<uint32_t>& raster, bool alpha, Image* image) {
  for (size_t i = 0; i < raster.size(); ++i) {
    const uint32_t pixel = raster[i];
    // Without alpha the pixel counts as opaque, which also makes unpremultiply return its colours
    // unchanged.
    const uint32_t a = alpha ? TIFFGetA(pixel) : kOpaque;
    uint8_t* dst = &image->rgba[i * kRgbaBytes];
    dst[0] = unpremultiply(TIFFGetR(pixel), a);
    dst[1] = unpremultiply(TIFFGetG(pixel), a);
    dst[2] = unpremultiply(TIFFGetB(pixel), a);
    dst[3] = static_cast<uint8_t>(a);
  }
}

// Reads the opened directory as RGBA into `out`; false with the reason in `error`.
bool readRgba(TIFF* tiff, TiffSource* source, Image* out, std::string* error) {
  uint32_t width = 0;
  uint32_t height = 0;
  if (!readDimensions(tiff, &width, &height)) {
    *error = describe(*source, "no image size");
    return false;
  }
  // This must come before the raster is allocated, because the dimensions come straight from the
  // file. At the limit of 64 Mi pixels, the raster and the decoded image take 256 MiB each and
  // exist at the same time.
  if (!checkImageSize(width, height, error)) {
    *error = "TIFF: " + *error;
    return false;
  }
  char reason[kTiffMessageSize] = {};
  TIFFRGBAImage reader;
  std::memset(&reader, 0, sizeof(reader));
  if (TIFFRGBAImageOK(tiff, reason) != 1 || TIFFRGBAImageBegin(&reader, tiff, 1, reason) != 1) {
    *error = std::string("TIFF: ") + reason;
    return false;
  }
  // This has to follow TIFFRGBAImageBegin, which sets a bottom-left default, and precede the read;
  // otherwise the picture would come out upside down.
  reader.req_orientation = ORIENTATION_TOPLEFT;
  std::vector<uint32_t> raster(static_cast<size_t>(width) * height);
  const bool ok = TIFFRGBAImageGet(&reader, raster.data(), width, height) == 1;
  const bool alpha = reader.alpha != 0;
  TIFFRGBAImageEnd(&reader);
  if (!ok) {
    *error = describe(*source, "image data could not be read");
    return false;
  }
  Image decoded;
  allocateImage(static_cast<int32_t>(width), static_cast<int32_t>(height), &decoded);
  copyRaster(raster, alpha, &decoded);
  decoded.hasAlpha = alpha;
  *out = std::move(decoded);
  return true;
}

}  // namespace

bool hasTiffSignature(const uint8_t* data, size_t size) {
  constexpr uint8_t kClassicVersion = 42;
  constexpr uint8_t kBigVersion = 43;
  if (size < 4) return false;
  // The version is a 16-bit number in the file's own byte order, so its zero byte comes last after
  // "II" and first after "MM": 42 is stored as 42, 0 or as 0, 42.
  const bool little = data[0] == 'I' && data[1] == 'I' && data[3] == 0 &&
                      (data[2] == kClassicVersion || data[2] == kBigVersion);
  const bool big = data[0] == 'M' && data[1] == 'M' && data[2] == 0 &&
                   (data[3] == kClassicVersion || data[3] == kBigVersion);
  return little || big;
}

// Opening parses the first directory without decoding pixels. On a prefix of a file this fails if
// the directory lies past the end, because seekSource refuses to go there; readImageFileSize then
// retries with a larger read.
bool readTiffSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
  if (!hasTiffSignature(data, size)) return false;
  TiffSource source;
  source.data = data;
  source.size = size;
  TIFF* tiff = openTiff(&source);
  if (tiff == nullptr) return false;
  uint32_t w = 0;
  uint32_t h = 0;
  const bool ok = readDimensions(tiff, &w, &h) && checkImageSize(w, h, nullptr);
  // The handle is closed before the result is examined, so both outcomes release it.
  TIFFClose(tiff);
  if (!ok) return false;
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return true;
}

bool decodeTiff(const uint8_t* data, size_t size, Image* out, std::string* error) {
  TiffSource source;
  source.data = data;
  source.size = size;
  TIFF* tiff = openTiff(&source);
  // The error handler is attached through the open options, so source may already hold libtiff's
  // reason even though there is no handle.
  if (tiff == nullptr) {
    *error = describe(source, "not a readable TIFF file");
    return false;
  }
  // readRgba assigns out only as its last step, so a failed read leaves it untouched for
  // decodeImage to clear.
  const bool ok = readRgba(tiff, &source, out, error);
  TIFFClose(tiff);
  return ok;
}

}  // namespace codecs
