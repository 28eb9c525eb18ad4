// The preview's PNG output through libpng's simplified writer.
#include <png.h>

#include "tools/preview/lib/preview.h"

namespace preview {

bool writePng(const std::string& path, const Picture& picture, std::string* error) {
  if (picture.width <= 0 || picture.height <= 0) {
    *error = "the picture is empty";
    return false;
  }
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(picture.width) * picture.height * 3);
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    rgb.insert(rgb.end(), {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]});
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    *error = "cannot write " + path + ": " + image.message;
    return false;
  }
  return true;
}

}  // namespace preview
