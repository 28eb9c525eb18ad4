// PNG files through libpng: the simplified writer for true colour and colour maps, the full writer
// for packed rows of any colour type.
#include <png.h>

#include <cstring>

#include "tools/media/media.h"

namespace media {

namespace {

// Encodes pictures as PNG in memory by two routes. True colour and colour-mapped pictures are
// repacked into the layout libpng's simplified API expects and share one helper, which returns
// empty bytes on failure. Rows that are already packed go through the full writer, whose output
// callback appends each piece to the result vector.
void appendPngBytes(png_structp png, png_bytep data, size_t length) {
  Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Nothing is buffered here, but libpng would replace a null callback with its default, which
// expects a FILE pointer.
void flushPngBytes(png_structp) {}

// Writes `image` (its fields set) through the simplified writer into bytes; empty on failure.
Bytes writeSimple(png_image* image, const void* pixels, const void* colourMap) {
  png_alloc_size_t size = 0;
  // With no buffer given, this call only reports the size needed; the second call does the
  // writing. The row stride of 0 means rows follow each other without gaps.
  png_image_write_to_memory(image, nullptr, &size, 0, pixels, 0, colourMap);
  Bytes out(size);
  const bool ok =
      size > 0 && png_image_write_to_memory(image, out.data(), &size, 0, pixels, 0, colourMap);
  png_image_free(image);
  if (!ok) return {};
  out.resize(size);
  return out;
}

}  // namespace

Bytes encodePngSimple(const Picture& picture, int channels) {
  Bytes source;
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    // Copies the first `channels` bytes of each pixel, so 3 drops the alpha: 10, 20, 30, 255
    // becomes 10, 20, 30.
    source.insert(source.end(), &picture.rgba[i], &picture.rgba[i] + channels);
  }
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  return writeSimple(&image, source.data(), nullptr);
}

Bytes encodePngRows(int32_t width, int32_t height, int colorType, int bitDepth, const Bytes& rows,
                    const std::vector<Rgb>& palette, const Bytes& transparency) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, appendPngBytes, flushPngBytes);
  png_set_IHDR(png, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> entries;
  for (const Rgb& c : palette) entries.push_back({c.r, c.g, c.b});
  if (!entries.empty()) {
    png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
  }
  if (!transparency.empty()) {
    png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
  }
  // Palette and transparency must be set before this call, which writes the chunks that precede
  // the image data.
  png_write_info(png, info);
  // The row length follows from the data, whatever the bit depth: 10 x 4 pixels at 1 bit come as 8
  // bytes, so 2 per row.
  const size_t rowBytes = rows.size() / height;
  for (int32_t y = 0; y < height; ++y) png_write_row(png, &rows[y * rowBytes]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes encodeIndexedPng(int32_t width, int32_t height, const Bytes& indices, const Bytes& colours,
                       bool withAlpha) {
  // The cast makes the product a size_t, so a large picture does not overflow int.
  if (width <= 0 || height <= 0 || indices.size() != static_cast<size_t>(width) * height) return {};
  Bytes table;
  if (withAlpha) {
    table = colours;
  } else {
    // The map's format without alpha has 3 bytes per entry, so every fourth byte is left out.
    for (size_t i = 0; i + 3 < colours.size(); i += 4) {
      table.insert(table.end(), {colours[i], colours[i + 1], colours[i + 2]});
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = withAlpha ? PNG_FORMAT_RGBA_COLORMAP : PNG_FORMAT_RGB_COLORMAP;
  // Counted from `colours`, which has 4 bytes per entry in both cases, not from the possibly
  // narrower table: 1024 bytes are 256 entries.
  image.colormap_entries = static_cast<png_uint_32>(colours.size() / 4);
  return writeSimple(&image, indices.data(), table.data());
}

}  // namespace media
